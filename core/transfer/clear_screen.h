#pragma once
// Clear screen (CLEARSCREEN, key F11): a page transfer of one page with the mode byte 0x12
// ("1速2秒", "直接顯示"), whose bitmap is the preview with its drawing cleared (the page's
// picture, if any, stays and is what the sign receives), then the clock block and the reply.
#include "core/transfer/page_transfer.h"

#include <QList>

namespace transfer
{

constexpr quint8 kClearScreenMode = 0x12;

// The plan: "LED屏幕清屏", one page with 0x12, the cleared preview, no waits, the clear screen's
// reply texts and failure text.
TransferPlan clearScreenPlan();

// Refuses with "串口被占用!" and two beeps while another sender holds the line (Busy): the key
// handler then does nothing more. Otherwise "LED屏幕清屏", preflight, the frame, 01 12, the
// cleared preview, the clock block, the input cleared, the reply ("#清屏OK,返回OK!", ...),
// the port closed with the address settings, three beeps. A failing port: "打開COM口出錯,換COM
// 口試!", the port closed, no beeps.
SendResult clearScreen(
    serial::SerialPort &port, LinkGuard &guard, services::WindowServices &window, SendHost &host);

// The page scroll bar values the F11 key handler sets after a clear screen that was not
// refused, one after the other, so that the page loader draws the current page again and the
// bar ends where it stood: one page on and back, or from the last page one back and on.
QList<int> redrawSteps(int page);

} // namespace transfer
