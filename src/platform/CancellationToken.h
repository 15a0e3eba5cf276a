#pragma once
// Cooperative cancellation for asynchronous operations. A wait given a cancelled token ends by raising
// OperationCanceled in the waiting task, which unwinds it like any error but is never logged.

#include <memory>
#include <stdexcept>

class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("operation canceled") {}
};

class CancellationToken {
public:
    CancellationToken() = default;  // a token that is never cancelled
    bool IsCancellationRequested() const { return _state && *_state; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<bool> state) : _state(std::move(state)) {}
    std::shared_ptr<bool> _state;
};

class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<bool>(false)) {}
    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel() { *_state = true; }
    bool IsCancellationRequested() const { return *_state; }

private:
    std::shared_ptr<bool> _state;
};
