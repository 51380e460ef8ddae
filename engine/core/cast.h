// Asking an object for one of its classes at run time, without the compiler's RTTI (which the browser
// build leaves out: its type names and type records cost download size).
//
// A family of classes has a root that derives from CastRoot (Component does, through Object). A class
// of the family that others look it up by declares so in place of its plain base:
//
//     class Selectable : public Castable<Selectable, Component>   // was: public Component
//
// and Cast<Selectable>(p) then finds a Selectable and every subclass of it (a Button, a Slider). The
// interfaces a class is looked up by follow its base:
//
//     class Fadeout : public Castable<Fadeout, Engine::Component, ILoaderInitializable>
//
// Such an interface derives from CastInterface. Its CastTo is pure, so a class that implements it
// without naming it in Castable<...> is abstract: it cannot be made, and the mistake cannot go unseen.
#pragma once

#include <type_traits>

namespace Engine
{

// Stands for one class: the address of a variable that exists once per class. The variable is not
// const, so that no linker folds two of them into one address.
using TypeKey = const void*;
namespace CastDetail
{
template <class T>
inline char s_Tag = 0;
}
template <class T>
constexpr TypeKey TypeKeyOf()
{
    return &CastDetail::s_Tag<std::remove_cv_t<T>>;
}

class CastRoot
{
public:
    virtual ~CastRoot() = default;
    // This object as the class that key stands for, or null. Castable<...> answers for the classes it
    // names; a root answers for none.
    virtual void* CastTo(TypeKey) { return nullptr; }
};

class CastInterface
{
public:
    // The object behind this interface as the class that key stands for, or null.
    virtual void* CastTo(TypeKey key) = 0;

protected:
    ~CastInterface() = default;
};

template <class Self, class Parent, class... Interfaces>
class Castable : public Parent, public Interfaces...
{
public:
    using Parent::Parent;
    using CastableType = Self;

    void* CastTo(TypeKey key) override
    {
        static_assert(std::is_base_of_v<Castable, Self>, "Castable<Self, ...> is a base of Self itself");
        static_assert((std::is_base_of_v<CastInterface, Interfaces> && ...),
                      "an interface named in Castable<...> derives from CastInterface");
        Self* self = static_cast<Self*>(this);
        if (key == TypeKeyOf<Self>())
            return self;
        if constexpr (sizeof...(Interfaces) > 0)
        {
            void* const asInterfaces[] = {key == TypeKeyOf<Interfaces>()
                                              ? static_cast<void*>(static_cast<Interfaces*>(self))
                                              : nullptr...};
            for (void* found : asInterfaces)
                if (found)
                    return found;
        }
        return Parent::CastTo(key);
    }
};

// A class Cast<T> can find: one that declares itself with Castable<T, ...>, or an interface.
template <class T>
concept CastTarget = std::is_base_of_v<CastInterface, T> || requires
{
    requires std::is_same_v<typename T::CastableType, std::remove_cv_t<T>>;
};

// The object as a T, or null (also for a null object).
template <CastTarget T, class From>
T* Cast(From* object)
{
    return object ? static_cast<T*>(object->CastTo(TypeKeyOf<T>())) : nullptr;
}

} // namespace Engine
