// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/history_animation.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace nalvor {

// The animation of the history, with nalvor-cli animate's options: the frames' size, each
// frame's milliseconds and the print colours.
class CAnimationDialog final : public QDialog
{
    Q_OBJECT

public:
    CAnimationDialog(QWidget* parent, const AnimationValues& values);

    // The values as the user left them.
    AnimationValues Values() const;

private:
    QSpinBox* m_width;
    QSpinBox* m_height;
    QSpinBox* m_delay;
    QCheckBox* m_printColours;
};

} // namespace nalvor
