#pragma once

// Replaces the global operator new and delete to count heap allocations per thread, so a test
// can tell whether code it runs allocates. Replacements hold for a whole program: include this
// in exactly one source file of a test program of its own.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace AllocationCounting
{
    // Per thread: JUCE's timer thread may allocate while the test thread processes.
    inline thread_local bool counting = false;
    inline thread_local int allocations = 0;

    inline void* allocate (std::size_t size)
    {
        if (counting)
            ++allocations;

        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    // Over-allocates and keeps the malloc'd address just below the aligned block, which works
    // with every C library (MSVC has no std::aligned_alloc).
    inline void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        const auto a = (std::size_t) alignment;
        auto* raw = static_cast<char*> (allocate (size + a + sizeof (void*)));
        const auto address = (reinterpret_cast<std::uintptr_t> (raw) + sizeof (void*) + a - 1) / a * a;
        auto* aligned = reinterpret_cast<void**> (address);
        aligned[-1] = raw;
        return aligned;
    }

    inline void freeAligned (void* p) noexcept
    {
        if (p != nullptr)
            std::free (static_cast<void**> (p)[-1]);
    }
}

void* operator new (std::size_t size)                                         { return AllocationCounting::allocate (size); }
void* operator new[] (std::size_t size)                                       { return AllocationCounting::allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept         { try { return AllocationCounting::allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept       { try { return AllocationCounting::allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)                     { return AllocationCounting::allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)                   { return AllocationCounting::allocateAligned (size, a); }
void operator delete (void* p) noexcept                                       { std::free (p); }
void operator delete[] (void* p) noexcept                                     { std::free (p); }
void operator delete (void* p, std::size_t) noexcept                          { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept                        { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept                     { AllocationCounting::freeAligned (p); }
void operator delete[] (void* p, std::align_val_t) noexcept                   { AllocationCounting::freeAligned (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept        { AllocationCounting::freeAligned (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept      { AllocationCounting::freeAligned (p); }
