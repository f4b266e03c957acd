// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/shell/parameter_dialogs.h"

namespace nalvor::test {

// Parameter dialogs that the user always cancels, counting how often they were opened.
class CancelledDialogs final : public ParameterDialogs
{
public:
    // Goes up once for each Run call, whichever dialog it is, so opening two different dialogs
    // gives 2 without telling which they were.
    int opened = 0;

    bool RunRandomWeightsDialog(RandomWeightsValues&) override { return Cancel(); }
    bool RunPretrainedMapDialog(PretrainedMapValues&) override { return Cancel(); }
    std::optional<int> RunRecallFormatDialog() override { return Nothing<int>(); }
    std::optional<float> RunDiscriminationDialog() override { return Nothing<float>(); }
    std::optional<SaturationValues> RunSaturationDialog() override
    {
        return Nothing<SaturationValues>();
    }

private:
    // The values passed by reference to the two callers are left untouched, as on a real cancel.
    bool Cancel()
    {
        ++opened;
        return false;
    }
    // T appears only in the return type, so each caller has to name it.
    template <typename T> std::optional<T> Nothing()
    {
        ++opened;
        return std::nullopt;
    }
};

} // namespace nalvor::test
