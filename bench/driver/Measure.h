#pragma once

#include <cstdint>
#include <string>

#include "tests/support/Failure.h"

namespace bench {

// Something the benchmark set out to measure and could not: a program that did not start or
// show what it should, a list that came out wrong. what() says which, in UTF-8.
class CannotMeasure : public support::Failure {
public:
    explicit CannotMeasure(const std::string& what) : support::Failure(what) {}
};

// Nanoseconds on the performance counter, from an arbitrary start.
int64_t Now();

} // namespace bench
