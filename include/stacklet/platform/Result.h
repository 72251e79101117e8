#pragma once
// Failures of the environment (a file that will not read, a picture that
// will not decode, a font that will not load) are values: a Result holds
// either the value or a message that names what failed and why.

#include "stacklet/Export.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace stacklet {

// Why something failed, for people.
struct STACKLET_EXPORT Error {
    // Names what failed and why.
    std::string message;
};

// A T, or the Error that kept it from being made.
template <typename T>
class [[nodiscard]] Result {
public:
    // A success holding `value`, or a failure holding `error`.
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    // True when it holds a value.
    [[nodiscard]] bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    [[nodiscard]] T& value() & { return std::get<T>(m_state); }
    [[nodiscard]] const T& value() const& { return std::get<T>(m_state); }
    [[nodiscard]] T&& value() && { return std::get<T>(std::move(m_state)); }
    // The failure's message; only when not ok().
    [[nodiscard]] const std::string& error() const { return std::get<Error>(m_state).message; }

private:
    std::variant<T, Error> m_state;
};

// A Result for operations that produce nothing but may fail.
class [[nodiscard]] Status {
public:
    // Success.
    Status() = default;
    // A failure with that message.
    Status(Error error) : m_error(std::move(error.message)) {}

    // True on success.
    [[nodiscard]] bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    // The failure's message; only when not ok().
    [[nodiscard]] const std::string& error() const { return *m_error; }

private:
    std::optional<std::string> m_error;
};

} // namespace stacklet
