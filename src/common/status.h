#pragma once
// What every layer of the core answers with instead of throwing: an outcome whose failure
// message names the file and the reason, so each front end has one place to show it.

#include <optional>
#include <string>
#include <utility>

namespace core {

// The outcome of an operation that can fail; the message names the file and the reason.
class Status {
 public:
  static Status Ok() { return Status(); }
  static Status Fail(std::string message) { return Status(std::move(message), std::string()); }
  // The operation met a link or junction on its way and would not go through it: `link`
  // is its core path, the message says why it was not followed.
  static Status LinkRefused(std::string link, std::string message) {
    return Status(std::move(message), std::move(link));
  }
  // Nothing stands at the path: told apart from a file that is there but cannot be read,
  // which must not be taken for a missing one and overwritten.
  static Status NotFound(std::string message) {
    Status status(std::move(message), std::string());
    status.not_found_ = true;
    return status;
  }
  bool ok() const { return !failed_; }
  const std::string& message() const { return message_; }
  bool link_refused() const { return !link_.empty(); }
  const std::string& link() const { return link_; }
  bool not_found() const { return not_found_; }

 private:
  Status() = default;
  Status(std::string message, std::string link)
      : failed_(true), message_(std::move(message)), link_(std::move(link)) {}
  bool failed_ = false;
  std::string message_;
  std::string link_;
  bool not_found_ = false;
};

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  // A success carries a value, so a successful Status makes a failed Result rather than
  // one whose value() would read nothing.
  Result(Status failure)  // NOLINT: implicit by design
      : failure_(failure.ok() ? Status::Fail("Internal error: a result without a value.") : std::move(failure)) {}
  bool ok() const { return value_.has_value(); }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  const std::string& message() const { return failure_.message(); }
  const Status& status() const { return failure_; }

 private:
  std::optional<T> value_;
  Status failure_ = Status::Ok();
};

}  // namespace core
