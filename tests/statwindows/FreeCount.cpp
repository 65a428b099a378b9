/*
 * Replaces the global operators new and delete so that every non-null free on a thread increments
 * the counter of that thread's innermost live TFreeCount. Each TFreeCount saves the thread's
 * previous counter and restores it when destroyed, so instances nest and must end in reverse order
 * of construction.
 */
#include "tests/statwindows/FreeCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local long *CountedFrees = nullptr;

void *Allocate(std::size_t Size)
{
    // A zero-byte request asks for one byte, since malloc(0) may return null, which would wrongly
    // throw bad_alloc.
    if (void *block = std::malloc(Size == 0 ? 1 : Size))
        return block;
    throw std::bad_alloc();
}

void Free(void *Block) noexcept
{
    if (Block && CountedFrees)
        ++*CountedFrees;
    std::free(Block);
}

} // namespace

TFreeCount::TFreeCount() : FOuter(CountedFrees)
{
    CountedFrees = &FFrees;
}

TFreeCount::~TFreeCount()
{
    CountedFrees = FOuter;
}

void *operator new(std::size_t Size)
{
    return Allocate(Size);
}

void *operator new[](std::size_t Size)
{
    return Allocate(Size);
}

void *operator new(std::size_t Size, const std::nothrow_t &) noexcept
{
    return std::malloc(Size == 0 ? 1 : Size);
}

void *operator new[](std::size_t Size, const std::nothrow_t &) noexcept
{
    return std::malloc(Size == 0 ? 1 : Size);
}

void operator delete(void *Block) noexcept
{
    Free(Block);
}

void operator delete[](void *Block) noexcept
{
    Free(Block);
}

void operator delete(void *Block, std::size_t) noexcept
{
    Free(Block);
}

void operator delete[](void *Block, std::size_t) noexcept
{
    Free(Block);
}

void operator delete(void *Block, const std::nothrow_t &) noexcept
{
    Free(Block);
}

void operator delete[](void *Block, const std::nothrow_t &) noexcept
{
    Free(Block);
}
