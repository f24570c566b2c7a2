// table: prints bench/run's figures as the Markdown table that
// doc/figures.md shows, then fails, naming the figure, when an instruction
// or memory figure is over its bar.
//   table INTEGERS < FIGURES
// INTEGERS is how many integers the long line holds. FIGURES has a line for
// each measure, as bench/run writes them:
//   CASE BAR WALL Q1 Q3 CPU Q1 Q3 INSTRUCTIONS
//                                        the floor, posneg and posneg
//                                        unhardened in turn, for the cases
//                                        small and 100k; times in µs
//   utf16 INSTRUCTIONS                   posneg on 100k in UTF-16
//   paced INSTRUCTIONS WHOLE             posneg on a long line that comes
//                                        a page a read, and read whole
//   long BYTES KIB                       posneg's peak memory on the long
//   long-utf16 BYTES KIB                 line, in UTF-8 and in UTF-16,
//   many BYTES KIB                       and on many short lines
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

namespace {

std::string over;

// A whole number with commas between its thousands.
std::string commas(double n)
{
    const std::string digits = std::to_string(static_cast<long long>(n));
    std::string s;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        s += k > 0 && (digits.size() - k) % 3 == 0 ? "," : "";
        s += digits[k];
    }
    return s;
}

template <typename... Values> std::string format(const char* pattern, Values... values)
{
    char text[256];
    (void)std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// value is held to limit; the text says so, and over names a value past it.
std::string bar(const std::string& name, double value, double limit)
{
    if (value > limit) {
        over +=
            format("%s%s is %.4f, over its bar of %g", over.empty() ? "" : "; ", name.c_str(), value, limit);
    }
    return format("%.4fx (bar %gx)", value, limit);
}

// A program's times on a case, wall or CPU, in µs: their median and quartiles.
struct times {
    double median, q1, q3;
};

// A program's wall and CPU times on a case, and the instructions it executed.
struct run {
    times wall, cpu;
    double instructions;
};

std::string shown(const times& t)
{
    return format("%.2f ms (%.2f to %.2f)", t.median / 1e3, t.q1 / 1e3, t.q3 / 1e3);
}

// The ratio of two times by their medians, its spread from the quartiles:
// the least and the most it is, quartile against quartile.
std::string ratio(const times& a, const times& b)
{
    return format("%.3fx (%.3f to %.3f)", a.median / b.median, a.q1 / b.q3, a.q3 / b.q1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: table INTEGERS < FIGURES\n";
        return 2;
    }
    const double integers = std::atof(argv[1]);
    std::cout << "| | floor | posneg | posneg against the floor | posneg unhardened | hardened against "
                 "unhardened |\n"
              << "|---|---|---|---|---|---|\n";
    run runs[3]{};
    int k = 0;
    double utf8_instructions = 0;
    double utf8_rss = 0;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream fields(line);
        std::string name;
        double bar_or_size = 0;
        double value = 0;
        fields >> name >> bar_or_size >> value;
        if (name == "small" || name == "100k") {
            // The floor, posneg and posneg unhardened, in turn.
            run& r = runs[k];
            r.wall.median = value;
            fields >> r.wall.q1 >> r.wall.q3 >> r.cpu.median >> r.cpu.q1 >> r.cpu.q3 >> r.instructions;
            if (++k < 3) {
                continue;
            }
            k = 0;
            const run &floor = runs[0], &posneg = runs[1], &unhardened = runs[2];
            utf8_instructions = posneg.instructions;
            const std::string label = name == "small" ? "`examples/Rivuld.txt`" : "100,000 lines";
            for (const auto& [kind, of] : {std::pair{"wall", &run::wall}, std::pair{"CPU", &run::cpu}}) {
                std::cout << "| " << label << ", " << kind << " time: median (quartiles) | "
                          << shown(floor.*of) << " | " << shown(posneg.*of) << " | "
                          << ratio(posneg.*of, floor.*of) << " | " << shown(unhardened.*of) << " | "
                          << ratio(posneg.*of, unhardened.*of) << " |\n";
            }
            std::cout << "| " << label << ", instructions | " << commas(floor.instructions) << " | "
                      << commas(posneg.instructions) << " | "
                      << bar(label + " instructions", posneg.instructions / floor.instructions, bar_or_size)
                      << " | " << commas(unhardened.instructions) << " | "
                      << bar(label + " hardening", posneg.instructions / unhardened.instructions, 1.05)
                      << " |\n";
        } else if (name == "utf16") {
            std::cout << "| 100,000 lines in UTF-16, instructions | | " << commas(bar_or_size) << " | "
                      << bar("UTF-16 instructions", bar_or_size / utf8_instructions, 1.5)
                      << " against UTF-8 | | |\n";
        } else if (name == "paced") {
            // A search for the line's end that starts again at each read
            // would make this quadratic in the line.
            std::cout << "| one line of 4 MB, a page a read, instructions | | " << commas(bar_or_size)
                      << " | " << bar("the paced line's instructions", bar_or_size / value, 1.1)
                      << " against the line read whole | | |\n";
        } else if (name == "long") {
            utf8_rss = value * 1024;
            const double rss_bar = 1.05 * (bar_or_size + 4 * integers) + 8 * 1048576;
            std::cout << format("| peak RSS on one line of %.0f MB with ", bar_or_size / 1e6)
                      << commas(integers) << format(" integers | | %.1f MB | ", utf8_rss / 1e6)
                      << bar("the peak RSS", utf8_rss / rss_bar, 1)
                      << format(" of 1.05 x (bytes + 4 x integers) + 8 MiB = %.1f MB | | |\n", rss_bar / 1e6);
        } else if (name == "many") {
            // The buffer holds the lines not yet reported: memory follows
            // the longest line, not the file.
            const double rss = value * 1024;
            const double rss_bar = 4 * 1048576;
            std::cout << format("| peak RSS on %.0f MB of short lines | | %.1f MB | ", bar_or_size / 1e6,
                                rss / 1e6)
                      << bar("the peak RSS on short lines", rss / rss_bar, 1) << " of 4 MiB | | |\n";
        } else if (name == "long-utf16") {
            std::cout << format("| peak RSS on that line in UTF-16, %.0f MB | | %.1f MB | ",
                                bar_or_size / 1e6, value * 1024 / 1e6)
                      << bar("the UTF-16 peak RSS", value * 1024 / utf8_rss, 1.5) << " against UTF-8 | | |\n";
        }
    }
    std::cout << '\n'
              << (over.empty() ? "Every instruction and memory figure is within its bar."
                               : "OVER THE BAR: " + over + ".")
              << '\n';
    return over.empty() ? 0 : 1;
}
