// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/temporary_cleanup.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace nalvor {

namespace {

constexpr std::array kCleanedSignals { SIGINT, SIGTERM, SIGHUP };
// More saves at once than any part of the program makes; a save beyond them is not cleaned.
constexpr std::size_t kSlots = 32;
constexpr std::size_t kNameBytes = 64;

enum SlotState : std::uint8_t
{
    kFree,
    kFilling,
    kPending,
};

// Plain data that a signal handler may read: a slot is read only while it is pending.
struct Slot
{
    std::atomic<int> state { kFree };
    int folder = -1;
    std::array<char, kNameBytes> name {};
};

std::array<Slot, kSlots> g_slots;

extern "C" void RemovePendingTemporaries(int signalNumber)
{
    for (Slot& slot : g_slots) {
        if (slot.state.load() == kPending) {
            ::unlinkat(slot.folder, slot.name.data(), 0);
        }
    }
    // The handler was reset on entry, so the signal, blocked until the handler returns, now
    // ends the process as it would have without it.
    ::raise(signalNumber);
}

// Installed only over the default action: a signal the process ignores, as under nohup, or
// one it handles itself keeps that.
void CatchSignals()
{
    for (const int signalNumber : kCleanedSignals) {
        struct sigaction current
        {
        };
        if (::sigaction(signalNumber, nullptr, &current) != 0
            || (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction cleaning
        {
        };
        cleaning.sa_handler = RemovePendingTemporaries;
        sigemptyset(&cleaning.sa_mask);
        cleaning.sa_flags = SA_RESETHAND;
        ::sigaction(signalNumber, &cleaning, nullptr);
    }
}

} // namespace

PendingTemporary::PendingTemporary(int folder, const std::string& name)
    : m_slot(-1)
{
    if (name.size() >= kNameBytes) {
        return;
    }
    CatchSignals();
    for (std::size_t i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (g_slots[i].state.compare_exchange_strong(expected, kFilling)) {
            g_slots[i].folder = folder;
            std::memcpy(g_slots[i].name.data(), name.c_str(), name.size() + 1);
            g_slots[i].state.store(kPending);
            m_slot = static_cast<int>(i);
            return;
        }
    }
}

PendingTemporary::~PendingTemporary()
{
    if (m_slot >= 0) {
        g_slots[static_cast<std::size_t>(m_slot)].state.store(kFree);
    }
}

} // namespace nalvor
