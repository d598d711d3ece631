#pragma once
// Who holds the serial line. One guard is kept by the main window and asked by every sender of
// both windows: while one sender holds the line, every other one refuses with texts::portBusy
// and kBusyBeeps beeps, before it changes anything. (The page walk has its own busy state,
// layout::WalkBusy, which the window marks around the send of all pages.)
#include <QString>

namespace transfer
{

constexpr int kBusyBeeps = 2;
constexpr int kDoneBeeps = 3;

class LinkGuard
{
public:
    // A sender's hold on the line; released when it goes out of scope or by release().
    class [[nodiscard]] Hold
    {
    public:
        Hold() = default;
        Hold(Hold &&other) noexcept;
        Hold &operator=(Hold &&other) noexcept;
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        ~Hold() { release(); }

        explicit operator bool() const { return m_guard != nullptr; }
        void release();

    private:
        friend class LinkGuard;
        explicit Hold(LinkGuard *guard)
            : m_guard(guard)
        {
        }
        LinkGuard *m_guard = nullptr;
    };

    LinkGuard() = default;
    LinkGuard(const LinkGuard &) = delete;
    LinkGuard &operator=(const LinkGuard &) = delete;

    bool busy() const { return m_held; }

    // The line for one sender; an empty Hold when another sender has it.
    Hold take();

private:
    bool m_held = false;
};

} // namespace transfer
