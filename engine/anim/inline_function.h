#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

/// A copyable callable that keeps captures of up to `Capacity` bytes inside itself, so that
/// setting a callback allocates nothing; larger callables go to the heap.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <
        class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {  // NOLINT: implicit like std::function
        Assign(std::forward<F>(f));
    }
    InlineFunction(const InlineFunction& other) { CopyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }
    R operator()(Args... args) const {
        return invoke_(const_cast<void*>(Storage()), std::forward<Args>(args)...);
    }

    /// The stored callable when it is a `D`, else nullptr; lets a caller skip the call for a
    /// callable it knows.
    template <class D>
    const D* Target() const {
        return invoke_ == &InvokeInline<D> ? static_cast<const D*>(Storage()) : nullptr;
    }

    /// The stored callable, which the caller knows to be an inline `D` (Target<D>() said so).
    template <class D>
    const D* TargetUnchecked() const {
        return static_cast<const D*>(Storage());
    }

    void Reset() {
        if (manage_) manage_(Op::Destroy, Storage(), nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

private:
    enum class Op { Copy, Move, Destroy };
    using Invoke = R (*)(void*, Args...);
    using Manage = void (*)(Op, void* self, void* other);

    // Captures whose moves are not marked noexcept (weak handles, say) still go inline: a move that
    // throws ends the program, which no capture of ours does.
    template <class D>
    static constexpr bool kInline = sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t);

    template <class D>
    static R InvokeInline(void* s, Args... a) {
        return (*static_cast<D*>(s))(std::forward<Args>(a)...);
    }

    template <class F>
    void Assign(F&& f) {
        using D = std::decay_t<F>;
        static_assert(std::is_copy_constructible_v<D>, "callbacks are copied when read back");
        if constexpr (kInline<D>) {
            ::new (Storage()) D(std::forward<F>(f));
            invoke_ = &InvokeInline<D>;
            manage_ = [](Op op, void* self, void* other) {
                switch (op) {
                    case Op::Copy:
                        ::new (self) D(*static_cast<const D*>(other));
                        break;
                    case Op::Move:
                        ::new (self) D(std::move(*static_cast<D*>(other)));
                        break;
                    case Op::Destroy:
                        static_cast<D*>(self)->~D();
                        break;
                }
            };
        } else {
            *static_cast<D**>(Storage()) = new D(std::forward<F>(f));
            invoke_ = [](void* s, Args... a) -> R {
                return (**static_cast<D**>(s))(std::forward<Args>(a)...);
            };
            manage_ = [](Op op, void* self, void* other) {
                switch (op) {
                    case Op::Copy:
                        *static_cast<D**>(self) = new D(**static_cast<D* const*>(other));
                        break;
                    case Op::Move:
                        *static_cast<D**>(self) = *static_cast<D**>(other);
                        *static_cast<D**>(other) = nullptr;
                        break;
                    case Op::Destroy:
                        delete *static_cast<D**>(self);
                        break;
                }
            };
        }
    }
    void CopyFrom(const InlineFunction& other) {
        if (!other.invoke_) return;
        other.manage_(Op::Copy, Storage(), const_cast<void*>(other.Storage()));
        invoke_ = other.invoke_;
        manage_ = other.manage_;
    }
    void MoveFrom(InlineFunction& other) {
        if (!other.invoke_) return;
        other.manage_(Op::Move, Storage(), other.Storage());
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        other.Reset();  // destroys the moved-from object; a moved heap pointer is null by now
    }

    void* Storage() { return static_cast<void*>(buffer_); }
    const void* Storage() const { return static_cast<const void*>(buffer_); }

    // The call pointer comes first, so that it shares a cache line with the start of the captures.
    Invoke invoke_ = nullptr;
    Manage manage_ = nullptr;
    alignas(std::max_align_t) unsigned char buffer_[Capacity];
};

}  // namespace engine
