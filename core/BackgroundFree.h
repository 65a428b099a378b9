#pragma once
// Freeing, on a thread of the program's own, what would hold the GUI thread while it goes (the old copy of
// a table of a list per row that its sorted copy replaced), in the order handed over. What is handed over
// is owned by nothing else and reads nothing while it goes; the thread frees all it was given before the
// program ends.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

void FreeInBackground(std::shared_ptr<void> Garbage);

// Waits until what was handed over before the call is freed, asking Stopped every few milliseconds: false,
// the freeing going on, as soon as it answers true (a worker that needs the memory back before it takes
// more, and may be asked to stop meanwhile).
bool WaitBackgroundFreed(const std::function<bool()> &Stopped);

// How many of the things handed over are not yet freed.
int BackgroundFreePending();

// Garbage moved into one holder (a constant cost, whatever it holds), freed in the background.
template <typename T> void FreeInBackground(T &&Garbage)
{
    static_assert(!std::is_lvalue_reference_v<T>, "the garbage is moved in");
    FreeInBackground(std::shared_ptr<void>(std::make_shared<std::decay_t<T>>(std::move(Garbage))));
}
