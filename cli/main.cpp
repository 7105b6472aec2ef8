// brimolax-cli: the shell, model and processing of the window program without a window.
#include <cxxabi.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <thread>
#include <typeinfo>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace {

std::thread::id gMainThread;

[[noreturn]] void endOutOfMemory() {
    static const char text[] = "brimolax-cli: out of memory\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(kExitMachine);
}

// On the main thread a failed allocation unwinds to where the command started
// (runCommandLine), which releases the command's records and any half-written file
// before it reports. A worker thread cannot unwind the run it is part of: it ends the
// process at once, with the same line and status. Nothing here may allocate.
void outOfMemory() {
    if (std::this_thread::get_id() == gMainThread) throw std::bad_alloc();
    endOutOfMemory();
}

// A std::bad_alloc that cannot unwind (thrown from a destructor, as nlohmann::json's
// may, or while another exception unwinds) ends here: reported the same way.
[[noreturn]] void terminated() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type && *type == typeid(std::bad_alloc)) endOutOfMemory();
    std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    gMainThread = std::this_thread::get_id();
    std::set_new_handler(outOfMemory);
    std::set_terminate(terminated);
    return runCommandLine(argc, argv);
}
