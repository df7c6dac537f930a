#pragma once
// Figures the kernel keeps for this process in /proc/self/status.
#include <cstdlib>
#include <fstream>
#include <string>

// The value of a "Name:  N kB" line (VmRSS, VmHWM, RssAnon, …) in kB; -1 when there is none.
inline long StatusKb(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    const std::string key = name + ':';
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}
