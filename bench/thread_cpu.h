#pragma once

#include <ctime>

// The CPU time the calling thread has used, in milliseconds: other work on the machine does not count.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
