/*
 * Names the calling thread, cutting the name first because pthread_setname_np rejects one that is
 * too long instead of shortening it.
 */
#include "platform/ThreadName.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace velunor {

void nameCurrentThread(const char* name)
{
    constexpr size_t kKernelLimit = 15;
    const std::string kept(name, std::min(std::strlen(name), kKernelLimit));
    pthread_setname_np(pthread_self(), kept.c_str());
}

}  // namespace velunor
