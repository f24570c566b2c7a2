// console_probe: what tests/wine-console asks of Wine's consoles.
//   console_probe           prints how many processes share the console it
//                           runs in
//   console_probe --shared PROGRAM
//                           starts PROGRAM in its own console, as cmd.exe
//                           starts a program, so that the two share it.
//                           Prints PROGRAM's exit status once it ends, or
//                           "still running" after 30 s, when it ends it,
//                           and exits 1.
//   console_probe PROGRAM   starts PROGRAM as a scheduled task does: with
//                           CREATE_NO_WINDOW, so in a console of its own with
//                           no window, its handles not redirected. Prints its
//                           exit status once it ends, or "still running"
//                           after 30 s, when it ends it, and exits 1.
//   console_probe --typed-ahead PROGRAM
//                           puts an Enter into its console's input, starts
//                           PROGRAM in that console, and leaves the console to
//                           it. Exits with PROGRAM's status once it ends, or
//                           with 1 if it still runs after 120 s (then ends
//                           it), and 2 if no Enter could be put into the
//                           console.
//   console_probe --drop-typed-keys FILE
//                           puts an Enter into its console's input, then
//                           calls the platform's drop_typed_keys with
//                           standard output FILE, then the console's output.
//                           Prints, for each, the input events left and the
//                           bytes FILE holds: "0,0" twice when all went well.
#include "platform.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// How long a program that must end by itself may take, under Wine on a
// busy machine, and how long one started with an Enter typed ahead may
// take to show its prompt and be told Enter.
constexpr DWORD ends_within_ms = 30000;
constexpr DWORD typed_ahead_ms = 120000;

PROCESS_INFORMATION start(const wchar_t* program, BOOL inherit, DWORD flags)
{
    std::wstring command = L"\"" + std::wstring(program) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, inherit, flags, nullptr, nullptr, &startup,
                       &started) == 0) {
        std::printf("not started: error %lu\n", GetLastError());
        std::exit(1);
    }
    return started;
}

// Whether the process has ended within ms; if not, it is ended.
bool ended_within(const PROCESS_INFORMATION& started, DWORD ms)
{
    if (WaitForSingleObject(started.hProcess, ms) == WAIT_OBJECT_0) {
        return true;
    }
    TerminateProcess(started.hProcess, 1);
    return false;
}

// Prints the started program's exit status once it ends within ms, and
// returns 0; or prints "still running", ends it, and returns 1.
int status_within(const PROCESS_INFORMATION& started, DWORD ms)
{
    if (!ended_within(started, ms)) {
        std::printf("still running\n");
        return 1;
    }
    DWORD status = 0;
    GetExitCodeProcess(started.hProcess, &status);
    std::printf("%lu\n", status);
    return 0;
}

// Puts an Enter, pressed and let go, into the console's input.
bool enter_typed()
{
    INPUT_RECORD enter[2]{};
    for (int k = 0; k < 2; ++k) {
        enter[k].EventType = KEY_EVENT;
        enter[k].Event.KeyEvent.bKeyDown = k == 0;
        enter[k].Event.KeyEvent.wRepeatCount = 1;
        enter[k].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        enter[k].Event.KeyEvent.uChar.UnicodeChar = L'\r';
    }
    DWORD written = 0;
    if (WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), enter, 2, &written) == 0 || written != 2) {
        std::printf("no Enter put into the console: error %lu\n", GetLastError());
        return false;
    }
    return true;
}

int drop_typed_keys(const wchar_t* file)
{
    const int console_output = _dup(1);
    for (const bool to_file : {true, false}) {
        (void)FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
        if (!enter_typed()) {
            return 2;
        }
        const int out = _wopen(file, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (to_file) {
            (void)_dup2(out, 1);
        }
        posneg::platform os = posneg::system_platform;
        os.drop_typed_keys(os);
        (void)_dup2(console_output, 1);
        DWORD events = 0;
        (void)GetNumberOfConsoleInputEvents(GetStdHandle(STD_INPUT_HANDLE), &events);
        std::printf("%lu,%ld\n", events, _filelength(out));
        (void)_close(out);
    }
    return 0;
}

int typed_ahead(const wchar_t* program)
{
    if (!enter_typed()) {
        return 2;
    }
    const PROCESS_INFORMATION started = start(program, TRUE, CREATE_SUSPENDED);
    FreeConsole();
    ResumeThread(started.hThread);
    if (!ended_within(started, typed_ahead_ms)) {
        return 1;
    }
    DWORD status = 0;
    GetExitCodeProcess(started.hProcess, &status);
    return static_cast<int>(status);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wstring(argv[1]) == L"--drop-typed-keys") {
        return drop_typed_keys(argv[2]);
    }
    if (argc == 3 && std::wstring(argv[1]) == L"--typed-ahead") {
        return typed_ahead(argv[2]);
    }
    if (argc == 3 && std::wstring(argv[1]) == L"--shared") {
        return status_within(start(argv[2], TRUE, 0), ends_within_ms);
    }
    if (argc < 2) {
        DWORD processes[8];
        std::printf("%lu\n", GetConsoleProcessList(processes, 8));
        return 0;
    }
    return status_within(start(argv[1], FALSE, CREATE_NO_WINDOW), ends_within_ms);
}
