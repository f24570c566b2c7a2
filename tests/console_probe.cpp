// console_probe: what tests/wine-console asks of Wine's consoles.
//   console_probe           how many processes share the console it runs in
//   console_probe PROGRAM   starts PROGRAM as a scheduled task does: with
//                           CREATE_NO_WINDOW, so in a console of its own with
//                           no window, its handles not redirected. Prints its
//                           exit status once it ends, or "still running"
//                           after 30 s, when it ends it, and exits 1.
#include <cstdio>
#include <string>

#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        DWORD processes[8];
        std::printf("%lu\n", GetConsoleProcessList(processes, 8));
        return 0;
    }
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                       &startup, &started) == 0) {
        std::printf("not started: error %lu\n", GetLastError());
        return 1;
    }
    if (WaitForSingleObject(started.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(started.hProcess, 1);
        std::printf("still running\n");
        return 1;
    }
    DWORD status = 0;
    GetExitCodeProcess(started.hProcess, &status);
    std::printf("%lu\n", status);
    return 0;
}
