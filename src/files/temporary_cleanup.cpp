// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/temporary_cleanup.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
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
// While signals are held: how many holders there are, and the last signal that came meanwhile.
std::atomic<int> g_holders { 0 };
std::atomic<int> g_heldSignal { 0 };

void InstallCleaning(int signalNumber);

extern "C" void RemovePendingTemporaries(int signalNumber)
{
    if (g_holders.load() > 0) {
        g_heldSignal.store(signalNumber);
        // The handler was reset on entry; the signal will come again when the hold ends.
        InstallCleaning(signalNumber);
        return;
    }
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
        InstallCleaning(signalNumber);
    }
}

void InstallCleaning(int signalNumber)
{
    struct sigaction cleaning
    {
    };
    cleaning.sa_handler = RemovePendingTemporaries;
    sigemptyset(&cleaning.sa_mask);
    cleaning.sa_flags = SA_RESETHAND;
    ::sigaction(signalNumber, &cleaning, nullptr);
}

sigset_t CleanedSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signalNumber : kCleanedSignals) {
        sigaddset(&signals, signalNumber);
    }
    return signals;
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

HeldSignals::HeldSignals()
    : m_before()
{
    CatchSignals();
    g_holders.fetch_add(1);
    const sigset_t held = CleanedSignals();
    ::pthread_sigmask(SIG_BLOCK, &held, &m_before);
}

HeldSignals::~HeldSignals()
{
    const int last = g_holders.fetch_sub(1);
    const int held = last == 1 ? g_heldSignal.exchange(0) : 0;
    // A signal blocked in this thread meanwhile is delivered here, now that nothing holds it.
    ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    if (held != 0) {
        ::raise(held);
    }
}

} // namespace nalvor
