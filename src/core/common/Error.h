#pragma once
// The one error type of the core, and the result that carries it. Work that
// can fail returns Expected<T> (or Status when there is nothing to return):
// either the value or an Error that says why, in words a user can be shown.
// The screens show `message` as it stands, behind their own heading.
#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vantor {

struct Error {
  std::string message;  // why, as the user is told
  // The error's number, where it has one: the system's (errno) when the
  // system refused, or a number the user is shown to tell failures apart
  // (a skin's "Skin Loading Error 13", a start-up step's "Error # 2"); else 0.
  int code = 0;

  bool operator==(const Error&) const = default;
};

template <class T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, Error> state_;
};

// Success without a value, or the error.
template <>
class [[nodiscard]] Expected<void> {
 public:
  Expected() = default;
  Expected(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const {
    assert(!ok());
    return *error_;
  }

 private:
  std::optional<Error> error_;
};

using Status = Expected<void>;

}  // namespace vantor
