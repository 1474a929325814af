// The C++ runtime's error throwers, replaced in the program's MinGW link: the runtime's own build std::logic_error and
// its kin, whose copy-on-write message string and its members came into the image with them (about 22 KB).
//
// Each throws an exception that keeps the message it was given (a literal of the runtime's headers) or the one the
// runtime itself throws. The program handles every exception alike, whatever its type: the window procedure catches
// all of them, and one that leaves anywhere else ends the program by abort() as before. std::function's own thrower
// stays: its library member is small and carries no string.
#include <exception>
#include <new>

namespace {

class RuntimeLimitError final : public std::exception {
public:
    explicit RuntimeLimitError(const char* message) noexcept : message_(message) {}
    const char* what() const noexcept override { return message_; }

private:
    const char* message_;
};

}  // namespace

namespace std {

// The runtime's own names, defined here on purpose: the linker then takes these and leaves its member out.
// NOLINTBEGIN(bugprone-reserved-identifier)
void __throw_length_error(const char* message) { throw RuntimeLimitError(message); }
void __throw_logic_error(const char* message) { throw RuntimeLimitError(message); }
// The format's arguments (an index and a size) are left out of the message.
void __throw_out_of_range_fmt(const char* format, ...) { throw RuntimeLimitError(format); }
void __throw_bad_alloc() { throw std::bad_alloc(); }
void __throw_bad_array_new_length() { throw std::bad_array_new_length(); }
// NOLINTEND(bugprone-reserved-identifier)

}  // namespace std
