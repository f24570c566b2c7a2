// platform_windows: the program's calls on Windows, through the C runtime's
// descriptors, and the console's own calls for text and for Enter.
#include "console_text.hpp"
#include "platform.hpp"

#include <cwchar>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace posneg {
namespace {

// Writes the UTF-16 text[0, n) into the failure's detail in UTF-8, cut to fit.
void set_detail(open_failure& why, const wchar_t* text, int n)
{
    const int made =
        WideCharToMultiByte(CP_UTF8, 0, text, n, why.detail, sizeof why.detail - 1, nullptr, nullptr);
    why.detail[made > 0 ? made : 0] = '\0';
}

// Why the file at path did not open, from the system's error. A missing
// drive is told from a missing folder, and the first folder on the way
// that does not exist, or is a file, is named. A folder does not open:
// access is denied. By default Windows lets everyone pass through folders
// they may not look into: a folder on the way is not told as one that may
// not be entered.
open_failure failure_of(const wchar_t* path, unsigned long error)
{
    open_failure why;
    const wchar_t root[] = {path[0], L':', L'\\', L'\0'};
    if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR) {
        why.error = open_error::no_drive;
        set_detail(why, path, 2);
        return why;
    }
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        // The folders on the way, from the drive's down: the first that is
        // not there, or not a folder.
        for (const wchar_t* slash = std::wcschr(path + 3, L'\\'); slash != nullptr;
             slash = std::wcschr(slash + 1, L'\\')) {
            wchar_t folder[MAX_PATH];
            const auto n = static_cast<std::size_t>(slash - path);
            if (n < MAX_PATH) {
                std::wmemcpy(folder, path, n);
                folder[n] = L'\0';
                const DWORD attributes = GetFileAttributesW(folder);
                const bool missing = attributes == INVALID_FILE_ATTRIBUTES;
                if (missing || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                    why.error = missing ? open_error::no_folder : open_error::file_on_the_way;
                    set_detail(why, path, static_cast<int>(n));
                    return why;
                }
            }
        }
        why.error = open_error::no_file;
        return why;
    case ERROR_ACCESS_DENIED: {
        const DWORD attributes = GetFileAttributesW(path);
        why.error = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                        ? open_error::is_folder
                        : open_error::not_allowed;
        return why;
    }
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        why.error = open_error::locked;
        return why;
    default: {
        // In the user's own language, without the line end the system adds.
        wchar_t words[512];
        DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                 0, words, 512, nullptr);
        while (n > 0 && (words[n - 1] == L'\r' || words[n - 1] == L'\n' || words[n - 1] == L' ')) {
            --n;
        }
        set_detail(why, words, static_cast<int>(n));
        return why;
    }
    }
}

// The file is opened by its UTF-16 name, so that every letter reaches the
// file system as it is. It opens in binary mode: the C runtime's text mode
// would change the bytes of a UTF-16 file before they are decoded. The
// program reads text mode's CR LF and Ctrl-Z itself. A directory does not
// open.
int open_input(platform& /*os*/, const wchar_t* path, open_failure& why)
{
    int fd = -1;
    if (_wsopen_s(&fd, path, _O_RDONLY | _O_BINARY, _SH_DENYNO, _S_IREAD) != 0) {
        // The C runtime keeps the system's own error beside errno.
        why = failure_of(path, _doserrno);
        return -1;
    }
    return fd;
}

// The C runtime's _read and _write take an unsigned int count and return an
// int, so one call must ask for no more than INT_MAX bytes. 1 GiB is the
// largest power of two below that: a call takes at most 1 GiB.
constexpr unsigned most_at_once = 0x40000000U;

unsigned at_most_once(std::size_t n)
{
    return n > most_at_once ? most_at_once : static_cast<unsigned>(n);
}

std::ptrdiff_t read_some(platform& /*os*/, int fd, void* p, std::size_t n)
{
    return _read(fd, p, at_most_once(n));
}

std::ptrdiff_t write_some(platform& /*os*/, int fd, const void* p, std::size_t n)
{
    return _write(fd, p, at_most_once(n));
}

int close_descriptor(platform& /*os*/, int fd)
{
    return _close(fd);
}

HANDLE handle_of(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool is_console_handle(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool is_console(platform& /*os*/, int fd)
{
    return is_console_handle(handle_of(fd));
}

// A person reads a console; Windows has no terminal besides.
bool is_terminal(platform& os, int fd)
{
    return is_console(os, fd);
}

// Text goes to a console in pieces of at most this many bytes, each
// converted into an array on the stack: a line may be 40 MB, and showing
// it allocates nothing. A byte makes at most one UTF-16 unit.
constexpr std::size_t piece_bytes = 4096;

// The lead bytes of the code page's characters of two bytes.
lead_bytes leads_of(UINT code_page)
{
    lead_bytes leads{};
    CPINFO info{};
    if (GetCPInfo(code_page, &info) != 0) {
        // Ranges of lead bytes, first and last, up to a pair of zeros.
        for (int k = 0; k + 1 < MAX_LEADBYTES && info.LeadByte[k] != 0; k += 2) {
            for (unsigned b = info.LeadByte[k]; b <= info.LeadByte[k + 1]; ++b) {
                leads[b] = true;
            }
        }
    }
    return leads;
}

// A console shows bytes through its code page. That is seldom UTF-8, and
// seldom the ANSI code page that files are saved in: in Estonia a console's
// is 775, ANSI's 1257. So text goes to a console as UTF-16, which reaches
// it as it is; a console with a raster font shows only the letters of its
// code page all the same. Whether the text is UTF-8 is checked piece by
// piece: valid UTF-8 splits into valid pieces, and valid pieces make valid
// UTF-8.
bool show(platform& /*os*/, int fd, const char* text, std::size_t n)
{
    const HANDLE console = handle_of(fd);
    const lead_bytes none{};
    bool utf8 = true;
    for (std::size_t begin = 0; utf8 && begin < n;) {
        const std::size_t end = piece_end(text, begin, n, piece_bytes, true, none);
        utf8 = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text + begin, static_cast<int>(end - begin),
                                   nullptr, 0) != 0;
        begin = end;
    }
    const UINT code_page = utf8 ? CP_UTF8 : GetACP();
    const lead_bytes leads = utf8 ? none : leads_of(code_page);
    wchar_t wide[piece_bytes + 2];
    std::size_t begin = 0;
    do {
        const std::size_t end = piece_end(text, begin, n, piece_bytes, utf8, leads);
        // A piece that does not convert shows nothing: it is no failure to write.
        int units = end > begin
                        ? MultiByteToWideChar(code_page, 0, text + begin, static_cast<int>(end - begin), wide,
                                              static_cast<int>(piece_bytes))
                        : 0;
        units = units > 0 ? units : 0;
        if (end == n) {
            wide[units++] = L'\r';
            wide[units++] = L'\n';
        }
        DWORD written = 0;
        if (WriteConsoleW(console, wide, static_cast<DWORD>(units), &written, nullptr) == 0 ||
            written != static_cast<DWORD>(units)) {
            return false;
        }
        begin = end;
    } while (begin < n);
    return true;
}

// A console that a program started with CREATE_NO_WINDOW, as a scheduled
// task does, has no window: nobody could press Enter there. Windows 10
// 1809 gives such a console a handle that is no window. Windows Terminal
// gives a hidden window, which is a window all the same.
bool alone_in_console(platform& /*os*/)
{
    DWORD processes[2];
    const HWND window = GetConsoleWindow();
    return GetConsoleProcessList(processes, 2) == 1 && is_console_handle(handle_of(0)) &&
           is_console_handle(handle_of(1)) && window != nullptr && IsWindow(window) != 0;
}

// The keys typed while the report was written.
void drop_typed_keys(platform& /*os*/)
{
    (void)FlushConsoleInputBuffer(handle_of(0));
}

// The console reads a line at a time: the read returns once Enter is
// pressed.
bool wait_for_enter(platform& /*os*/)
{
    wchar_t typed[64];
    DWORD got = 0;
    return ReadConsoleW(handle_of(0), typed, 64, &got, nullptr) != 0;
}

} // namespace

// A text file is read as Windows's text mode reads it.
const platform system_platform = {
    .open_input = open_input,
    .read = read_some,
    .write = write_some,
    .close = close_descriptor,
    .is_console = is_console,
    .is_terminal = is_terminal,
    .show = show,
    .alone_in_console = alone_in_console,
    .drop_typed_keys = drop_typed_keys,
    .wait_for_enter = wait_for_enter,
    .resize = c_runtime_resize,
    .release = c_runtime_release,
    .text_mode = true,
    .steps = steps_in_readme,
};

} // namespace posneg
