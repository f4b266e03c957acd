// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/training_observer.h"

#include <initializer_list>
#include <vector>

namespace nalvor {

// Passes every event on to each of several observers, in the order given.
class TrainingObservers final : public TrainingObserver
{
public:
    // Copies the pointers and takes no ownership: each observer must outlive this object, and none
    // may be null, since the events call through the pointers without a test.
    TrainingObservers(std::initializer_list<TrainingObserver*> observers)
        : m_observers(observers)
    {
    }

    void RandomWeightsDrawn(const Simulator& sim, std::uint16_t seed) override
    {
        for (TrainingObserver* observer : m_observers) {
            observer->RandomWeightsDrawn(sim, seed);
        }
    }
    void RunStarted(const Simulator& sim, std::uint16_t seed) override
    {
        for (TrainingObserver* observer : m_observers) {
            observer->RunStarted(sim, seed);
        }
    }
    void IterationTrained(const Simulator& sim) override
    {
        for (TrainingObserver* observer : m_observers) {
            observer->IterationTrained(sim);
        }
    }
    // The base class gives this event an empty body, so leaving out this override would still
    // compile and the observers held here would miss the refreshes.
    void MapRefreshed(const Simulator& sim) override
    {
        for (TrainingObserver* observer : m_observers) {
            observer->MapRefreshed(sim);
        }
    }
    // Empty in the base class too, so it has to be passed on explicitly as well.
    void RunAborted(const Simulator& sim) override
    {
        for (TrainingObserver* observer : m_observers) {
            observer->RunAborted(sim);
        }
    }

private:
    std::vector<TrainingObserver*> m_observers;
};

} // namespace nalvor
