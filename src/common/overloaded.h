#pragma once
// One callable made of several lambdas, one per alternative of a variant, for std::visit:
// a new alternative without a lambda of its own then fails to compile where a chain of
// get_if would pass it over.

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // clang before 17 deduces no aggregate
