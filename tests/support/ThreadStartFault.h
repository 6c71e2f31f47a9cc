#pragma once
// Linked into a test program, stands in for the system's pthread_create there: while a
// ThreadStartFault lives, every thread the program asks for is refused with its code, as a
// system out of threads or memory would refuse it.

namespace morvex::test {

class ThreadStartFault {
public:
    explicit ThreadStartFault(int code);
    ~ThreadStartFault();
    ThreadStartFault(const ThreadStartFault&) = delete;
    ThreadStartFault& operator=(const ThreadStartFault&) = delete;
};

}  // namespace morvex::test
