// string_input: a platform whose input is a string, for the tests that call
// a layer of the input directly. Each read takes at most read_size bytes,
// and every interrupt_every-th read is interrupted (EINTR) before it takes
// any. It counts its reads, and keeps the size of each block of memory
// asked for, which comes from the C runtime. It has no other calls.
#pragma once

#include "platform.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

struct string_input : posneg::platform {
    string_input(std::string bytes_, bool text_mode_, std::size_t read_size_ = SIZE_MAX,
                 int interrupt_every_ = 0)
        : platform{nullptr,
                   read_string,
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   resize,
                   posneg::c_runtime_release,
                   text_mode_},
          bytes(std::move(bytes_)), read_size(read_size_), interrupt_every(interrupt_every_)
    {
    }

    static std::ptrdiff_t read_string(platform& os, int /*fd*/, void* p, std::size_t n)
    {
        auto& self = static_cast<string_input&>(os);
        ++self.reads;
        if (self.interrupt_every > 0 && self.reads % static_cast<std::size_t>(self.interrupt_every) == 0) {
            errno = EINTR;
            return -1;
        }
        const std::size_t taken = std::min({n, self.read_size, self.bytes.size() - self.at});
        std::memcpy(p, self.bytes.data() + self.at, taken);
        self.at += taken;
        return static_cast<std::ptrdiff_t>(taken);
    }

    static void* resize(platform& os, void* p, std::size_t n)
    {
        static_cast<string_input&>(os).allocations.push_back(n);
        return posneg::c_runtime_resize(os, p, n);
    }

    std::string bytes;
    std::size_t at = 0;
    std::size_t read_size;
    int interrupt_every;
    std::size_t reads = 0;
    std::vector<std::size_t> allocations;
};
