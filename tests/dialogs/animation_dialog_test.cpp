// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/animation_dialog.h"

#include <QCheckBox>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Builds the animation dialog from default values, checks what its three spin boxes and its check
// box offer, then changes them and reads the choices back through Values. The spin boxes are found
// by type and taken by position, as width, height and delay, so their order in the dialog matters
// here.
TEST(AnimationDialog, OffersAnimatesOptionsWithTheirRangesAndGivesBackTheChoices)
{
    CAnimationDialog dialog(nullptr, AnimationValues {});
    const QList<QSpinBox*> boxes = dialog.findChildren<QSpinBox*>();
    ASSERT_EQ(boxes.size(), 3);
    struct Field
    {
        int value;
        int low;
        int high;
        int step;
    };
    // animate's --size and --delay: 640x480 from 1 to 4096, 200 ms from 10 to 60000 in tens.
    const Field fields[] = { { 640, 1, 4096, 1 }, { 480, 1, 4096, 1 }, { 200, 10, 60000, 10 } };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i]->value(), fields[i].value);
        EXPECT_EQ(boxes[i]->minimum(), fields[i].low);
        EXPECT_EQ(boxes[i]->maximum(), fields[i].high);
        EXPECT_EQ(boxes[i]->singleStep(), fields[i].step);
    }
    auto* print = dialog.findChild<QCheckBox*>();
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->isChecked());

    // QSpinBox pulls a value set outside its range to the nearest limit, so 5000 becomes 4096 and
    // the 0 below becomes 1, while 30 is within the delay's range and stays.
    boxes[0]->setValue(5000);
    boxes[1]->setValue(0);
    boxes[2]->setValue(30);
    print->setChecked(true);
    const AnimationValues chosen = dialog.Values();
    EXPECT_EQ(chosen.width, 4096) << "kept within the range";
    EXPECT_EQ(chosen.height, 1);
    EXPECT_EQ(chosen.delayMs, 30);
    EXPECT_TRUE(chosen.printColours);
}

} // namespace
} // namespace nalvor
