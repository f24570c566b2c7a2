// console_processes: says how many processes share the console it runs in.
// tests/wine-console asks it whether Wine starts a program from a terminal
// alone in its console, as Explorer starts a program that is double-clicked.
#include <cstdio>

#include <windows.h>

int main()
{
    DWORD processes[8];
    std::printf("%lu\n", GetConsoleProcessList(processes, 8));
}
