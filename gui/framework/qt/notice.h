#pragma once
// What a control has a screen reader read out beyond its own name: a notification of no
// size inside the control, which takes no part in what is shown or reviewed on the screen.
// A screen reader queues a notification behind what it is saying.

#include <QString>

class QWidget;

namespace tarvik::fw {

// Has a screen reader read text out now, as said by owner.
void Notify(QWidget& owner, const QString& text);

}  // namespace tarvik::fw
