// report: the line loop that writes every line back with its integers and class.
#pragma once

// Reports every line read from the descriptor in to the descriptor out, one
// write per output line. Returns the exit status: 0 after the last line, 1
// after a read error or when memory runs out (the message goes to out), or
// after a write error (its message goes to standard error).
int report(int in, int out);
