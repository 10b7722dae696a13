// Sets a process-wide switch for the length of a scope and restores its
// previous value, however the scope is left.
#pragma once

template <typename T>
class ScopedSwitch {
  public:
    ScopedSwitch(T& variable, T value) : variable_(variable), saved_(variable) { variable_ = value; }
    ~ScopedSwitch() { variable_ = saved_; }
    ScopedSwitch(const ScopedSwitch&) = delete;
    ScopedSwitch& operator=(const ScopedSwitch&) = delete;

  private:
    T& variable_;
    T saved_;
};
