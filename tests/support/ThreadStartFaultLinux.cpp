/*
 * Puts a pthread_create in front of the system's: while refusal holds a code other than zero it
 * returns that code and starts no thread, otherwise it passes the call on.
 */
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>

#include "support/ThreadStartFault.h"

namespace morvex::test {

namespace {

std::atomic<int> refusal{0};

}  // namespace

ThreadStartFault::ThreadStartFault(int code) {
    refusal = code;
}

ThreadStartFault::~ThreadStartFault() {
    refusal = 0;
}

}  // namespace morvex::test

// Defined in the test program, this pthread_create is the one std::thread reaches.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) {
    if (const int code = morvex::test::refusal.load()) return code;
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    // RTLD_NEXT finds the definition after this one; a default lookup could find this function
    // again and recurse.
    static const auto real = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    return real(thread, attributes, start, argument);
}
