// Sorts a vector in steps, each ending once its slice is over: runs of RunLength sorted one at a time,
// then merged in pairs, pass after pass, between the vector and a second one of the same size that grows
// a run at a time (no big clearing in one step). The sorted items end in the vector given to Start.
#pragma once

#include "solver/slice_clock.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

template <class T>
class SortInSteps
{
public:
    static constexpr std::size_t RunLength = 8192;

    void Start(std::vector<T>& items)
    {
        m_Items = &items;
        m_From = &items;
        m_To = &m_Other;
        m_Other.clear();
        m_Other.reserve(items.size());
        m_Width = 0;
        m_Begin = 0;
    }

    // False when the slice ended first; a step that is over at once still does one unit of work.
    bool Step(SliceClock& clock)
    {
        const std::size_t n = m_Items->size();
        bool started = false;
        const auto over = [&]
        {
            const bool stop = started && clock.OverNow();
            started = true;
            return stop;
        };
        for (; m_Width == 0; m_Begin += RunLength)
        {
            if (m_Begin >= n)
            {
                m_Width = RunLength;
                StartPair(0);
                break;
            }
            if (over())
                return false;
            const std::size_t end = std::min(n, m_Begin + RunLength);
            std::sort(m_Items->begin() + static_cast<std::ptrdiff_t>(m_Begin),
                      m_Items->begin() + static_cast<std::ptrdiff_t>(end));
            m_Other.resize(end);
        }
        while (m_Width < n)
        {
            const std::size_t mid = std::min(n, m_Begin + m_Width), end = std::min(n, m_Begin + 2 * m_Width);
            const T* from = m_From->data();
            T* to = m_To->data();
            while (m_Out < end)
            {
                if (over())
                    return false;
                for (const std::size_t stop = std::min(end, m_Out + RunLength); m_Out < stop; ++m_Out)
                    to[m_Out] =
                        m_J >= end || (m_I < mid && !(from[m_J] < from[m_I])) ? from[m_I++] : from[m_J++];
            }
            if (end < n)
                StartPair(end);
            else
            {
                std::swap(m_From, m_To);
                m_Width *= 2;
                StartPair(0);
            }
        }
        if (m_From != m_Items)
            std::swap(*m_Items, m_Other);
        m_Other = {};
        return true;
    }

private:
    void StartPair(std::size_t begin)
    {
        m_Begin = begin;
        m_I = m_Out = begin;
        m_J = std::min(m_Items->size(), begin + m_Width);
    }

    std::vector<T>* m_Items = nullptr;
    std::vector<T>* m_From = nullptr;
    std::vector<T>* m_To = nullptr;
    std::vector<T> m_Other;
    std::size_t m_Width = 0, m_Begin = 0, m_I = 0, m_J = 0, m_Out = 0;
};

} // namespace Ostrin::Glidepot::Solver
