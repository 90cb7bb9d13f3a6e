/*
 * Turns typed members and methods into rows of a ControllerClass, so that code knowing only
 * SceneController can set and read fields and run operations by name. A ClassBuilder owns the
 * table while it is filled, and part() hands out a PartBuilder that appends to the same table
 * through a reference. The closures in the rows take a SceneController and reach the concrete
 * class, or a part inside it, by a cast. build() moves the table out, so the rows of the class and
 * of its parts must be added before it is called.
 */
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/controller_class.h"
#include "host/scene_controller.h"
#include "host/sound.h"

namespace sea {

// Declared ahead because part() names it in its return type before the template is defined below.
template <class P>
class PartBuilder;

// Builds the table of one class C. Member pointers keep each row checked by the compiler.
template <class C>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string name) {
    class_.name = std::move(name);
    // Needs C to be default constructible. The body of a template's member is compiled only when
    // used, so a class without such a constructor can still use the overload below.
    class_.create = [] { return std::make_unique<C>(); };
  }
  // For a class whose instances differ in what they are made with: each gets a name and table of
  // its own, and `create` makes it.
  ClassBuilder(std::string name, std::function<std::unique_ptr<SceneController>()> create) {
    class_.name = std::move(name);
    class_.create = std::move(create);
  }

  ClassBuilder& object(std::string name, SceneObject* C::*member) {
    return reference<SceneObject*>(std::move(name), FieldKind::Object, member);
  }
  ClassBuilder& objects(std::string name, std::vector<SceneObject*> C::*member,
                        std::size_t size = 0) {
    reference<std::vector<SceneObject*>>(std::move(name), FieldKind::ObjectList, member);
    // The shared helper adds the row with listSize 0, so the size is filled in afterwards. This
    // relies on back() still being the row just added.
    class_.fields.back().listSize = size;
    return *this;
  }
  ClassBuilder& text(std::string name, TextLabel* C::*member) {
    return reference<TextLabel*>(std::move(name), FieldKind::Text, member);
  }
  ClassBuilder& picture(std::string name, const Picture* C::*member) {
    return reference<const Picture*>(std::move(name), FieldKind::Picture, member);
  }
  ClassBuilder& pictures(std::string name, std::vector<const Picture*> C::*member,
                         std::size_t size = 0) {
    reference<std::vector<const Picture*>>(std::move(name), FieldKind::PictureList, member);
    class_.fields.back().listSize = size;
    return *this;
  }
  ClassBuilder& animation(std::string name, SceneAnimation* C::*member) {
    return reference<SceneAnimation*>(std::move(name), FieldKind::Animation, member);
  }
  ClassBuilder& mixer(std::string name, VolumeMixer* C::*member) {
    return reference<VolumeMixer*>(std::move(name), FieldKind::Mixer, member);
  }
  ClassBuilder& hook(std::string name, EventHook* C::*member) {
    return reference<EventHook*>(std::move(name), FieldKind::EventHook, member);
  }
  // A sound slot takes its field name as its slot name.
  ClassBuilder& sound(std::string name, SoundSlot C::*member) {
    // The explicit return type matters: without it the lambda would return a copy of the slot,
    // which cannot become the SoundSlot& that soundAt expects.
    return soundAt(std::move(name), [member](C& c) -> SoundSlot& { return c.*member; });
  }
  // The name is copied and not moved, because it is needed twice: as the row's name and inside the
  // closure that names the slot. `slotOf` runs again on each assign and read, so it must return a
  // slot that lives on in the controller.
  ClassBuilder& soundAt(std::string name, std::function<SoundSlot&(C&)> slotOf) {
    class_.fields.push_back(
        {name, FieldKind::Sound, 0,
         [slotOf, name](SceneController& c, const FieldValue& v) {
           SoundSlot& slot = slotOf(static_cast<C&>(c));
           // The slot gets its name only here, together with its clip; a slot whose field is never
           // assigned keeps the name it had.
           slot.name = name;
           slot.clip = std::get<const SoundClip*>(v);
           return true;
         },
         [slotOf](SceneController& c) -> FieldValue { return slotOf(static_cast<C&>(c)).clip; }});
    return *this;
  }
  template <class T>
  ClassBuilder& controller(std::string name, T* C::*member) {
    class_.fields.push_back({std::move(name), FieldKind::Controller, 0,
                             [member](SceneController& c, const FieldValue& v) {
                               // The value arrives as a plain SceneController*, so its real class
                               // is tested at run time. A controller that is not a T, or a null
                               // pointer, gives null here.
                               auto* target = dynamic_cast<T*>(std::get<SceneController*>(v));
                               // Stored before the result is known to fit, so a failed assignment
                               // also clears an earlier reference.
                               static_cast<C&>(c).*member = target;
                               return target != nullptr;
                             },
                             [member](SceneController& c) -> FieldValue {
                               // Converted back to the base pointer so that the variant holds the
                               // same alternative that assign takes out.
                               return static_cast<SceneController*>(static_cast<C&>(c).*member);
                             }});
    return *this;
  }
  ClassBuilder& boolean(std::string name, bool C::*member) {
    return value<bool>(std::move(name), FieldKind::Bool, member);
  }
  // A flag written from another thread.
  ClassBuilder& boolean(std::string name, std::atomic<bool> C::*member) {
    // An atomic cannot be copied, so this overload goes through store and load where the plain one
    // uses ordinary assignment.
    return valueAt(
        std::move(name), FieldKind::Bool,
        [member](C& c, const FieldValue& v) { (c.*member).store(std::get<bool>(v)); },
        [member](C& c) -> FieldValue { return (c.*member).load(); });
  }
  // A flag reached through a function, for flags kept in a table.
  ClassBuilder& booleanAt(std::string name, std::function<bool&(C&)> flagOf) {
    // `flagOf` must return a reference to the stored flag. A lambda passed here needs `-> bool&`,
    // since by default it would return a copy and not compile.
    return valueAt(
        std::move(name), FieldKind::Bool,
        [flagOf](C& c, const FieldValue& v) { flagOf(c) = std::get<bool>(v); },
        [flagOf](C& c) -> FieldValue { return flagOf(c); });
  }
  ClassBuilder& integer(std::string name, std::int32_t C::*member) {
    return value<std::int32_t>(std::move(name), FieldKind::Int, member);
  }
  ClassBuilder& real(std::string name, float C::*member) {
    return value<float>(std::move(name), FieldKind::Float, member);
  }
  ClassBuilder& string(std::string name, std::string C::*member) {
    return value<std::string>(std::move(name), FieldKind::String, member);
  }

  ClassBuilder& op(std::string name, void (C::*member)()) {
    return opAt(std::move(name), [member](C& c) { (c.*member)(); });
  }
  ClassBuilder& opAt(std::string name, std::function<void(C&)> run) {
    // The empty last entry keeps the rule that a row has one callable only; numberOp fills the
    // other one.
    class_.operations.push_back(
        {std::move(name), [run](SceneController& c) { run(static_cast<C&>(c)); }, nullptr});
    return *this;
  }
  ClassBuilder& numberOp(std::string name, void (C::*member)(float)) {
    class_.operations.push_back({std::move(name), nullptr, [member](SceneController& c, float v) {
                                   (static_cast<C&>(c).*member)(v);
                                 }});
    return *this;
  }

  // The rows of a part that C holds as a member, bound under the part's own member names.
  template <class P>
  PartBuilder<P> part(P C::*member) {
    // The closure finds the part inside whichever controller it is given, so one table serves all
    // instances of the class.
    return PartBuilder<P>(
        class_, [member](SceneController& c) -> P& { return static_cast<C&>(c).*member; });
  }

  // Leaves the builder with a moved-from table, so call it once, as the last step.
  ControllerClass build() { return std::move(class_); }

 private:
  // T is the variant alternative and is named by the caller, while M is deduced from the member.
  // std::get throws std::bad_variant_access when the value holds another alternative, so the
  // caller must match the value to the row's kind.
  template <class T, class M>
  ClassBuilder& reference(std::string name, FieldKind kind, M C::*member) {
    class_.fields.push_back(
        {std::move(name), kind, 0,
         [member](SceneController& c, const FieldValue& v) {
           static_cast<C&>(c).*member = std::get<T>(v);
           return true;
         },
         [member](SceneController& c) -> FieldValue { return static_cast<C&>(c).*member; }});
    return *this;
  }
  template <class T>
  ClassBuilder& value(std::string name, FieldKind kind, T C::*member) {
    return valueAt(
        std::move(name), kind, [member](C& c, const FieldValue& v) { c.*member = std::get<T>(v); },
        [member](C& c) -> FieldValue { return c.*member; });
  }
  // Does the cast to C in one place, so `set` and `get` can be written against the concrete class.
  // It reports true after each set, as a value has no class that could fail to fit.
  ClassBuilder& valueAt(std::string name, FieldKind kind,
                        std::function<void(C&, const FieldValue&)> set,
                        std::function<FieldValue(C&)> get) {
    class_.fields.push_back({std::move(name), kind, 0,
                             [set](SceneController& c, const FieldValue& v) {
                               set(static_cast<C&>(c), v);
                               return true;
                             },
                             [get](SceneController& c) { return get(static_cast<C&>(c)); }});
    return *this;
  }

  ControllerClass class_;
};

// Adds the rows of one part P of a controller to its class's table. The part does not know the
// controller that holds it: it is reached through `partOf`.
template <class P>
class PartBuilder {
 public:
  // Keeps a reference to the table inside the ClassBuilder, so that builder must outlive this one
  // and must not have been built yet.
  PartBuilder(ControllerClass& cls, std::function<P&(SceneController&)> partOf)
      : class_(cls), partOf_(std::move(partOf)) {}

  PartBuilder& object(std::string name, SceneObject* P::*member) {
    return field<SceneObject*>(std::move(name), FieldKind::Object, member);
  }
  PartBuilder& text(std::string name, TextLabel* P::*member) {
    return field<TextLabel*>(std::move(name), FieldKind::Text, member);
  }
  PartBuilder& boolean(std::string name, bool P::*member) {
    return field<bool>(std::move(name), FieldKind::Bool, member);
  }
  // A flag written from another thread.
  PartBuilder& boolean(std::string name, std::atomic<bool> P::*member) {
    // `partOf_` is copied into the closure. Capturing the member directly would capture `this`,
    // and the part builder is usually a temporary that is gone long before the row is used.
    class_.fields.push_back({std::move(name), FieldKind::Bool, 0,
                             [partOf = partOf_, member](SceneController& c, const FieldValue& v) {
                               (partOf(c).*member).store(std::get<bool>(v));
                               return true;
                             },
                             [partOf = partOf_, member](SceneController& c) -> FieldValue {
                               return (partOf(c).*member).load();
                             }});
    return *this;
  }
  PartBuilder& integer(std::string name, std::int32_t P::*member) {
    return field<std::int32_t>(std::move(name), FieldKind::Int, member);
  }
  PartBuilder& string(std::string name, std::string P::*member) {
    return field<std::string>(std::move(name), FieldKind::String, member);
  }
  // A sound slot reached through a function, for slots kept in a table; it takes `name` as its
  // slot name.
  PartBuilder& soundAt(std::string name, std::function<SoundSlot&(P&)> slotOf) {
    // Two steps lead to the slot: `partOf` goes from controller to part, then `slotOf` from part
    // to slot. Both run on each call, so no address is kept between calls.
    class_.fields.push_back(
        {name, FieldKind::Sound, 0,
         [partOf = partOf_, slotOf, name](SceneController& c, const FieldValue& v) {
           SoundSlot& slot = slotOf(partOf(c));
           slot.name = name;
           slot.clip = std::get<const SoundClip*>(v);
           return true;
         },
         [partOf = partOf_, slotOf](SceneController& c) -> FieldValue {
           return slotOf(partOf(c)).clip;
         }});
    return *this;
  }

  // A reference to another controller of class T, reached through a function, for references
  // kept in a table; a controller of another class leaves it unassigned.
  template <class T>
  PartBuilder& controllerAt(std::string name, std::function<T*&(P&)> referenceOf) {
    // T cannot be deduced from a lambda argument, so callers write it out, as in
    // controllerAt<T>(...).
    class_.fields.push_back(
        {std::move(name), FieldKind::Controller, 0,
         [partOf = partOf_, referenceOf](SceneController& c, const FieldValue& v) {
           T* target = dynamic_cast<T*>(std::get<SceneController*>(v));
           // Written even when the cast gave null, so a controller of another class replaces an
           // earlier reference with null and the row reports false.
           referenceOf(partOf(c)) = target;
           return target != nullptr;
         },
         [partOf = partOf_, referenceOf](SceneController& c) -> FieldValue {
           return dynamic_cast<SceneController*>(referenceOf(partOf(c)));
         }});
    return *this;
  }

  PartBuilder& op(std::string name, void (P::*member)()) {
    return opAt(std::move(name), [member](P& p) { (p.*member)(); });
  }
  PartBuilder& opAt(std::string name, std::function<void(P&)> run) {
    // For example, BalloonChain binds "PushButtonKuziraTape" through op(): running that row calls
    // `partOf` to get the BalloonChain inside the controller, then the member function on it.
    class_.operations.push_back({std::move(name),
                                 [partOf = partOf_, run](SceneController& c) { run(partOf(c)); },
                                 nullptr});
    return *this;
  }

 private:
  // The part's counterpart of ClassBuilder's reference and value helpers in one: references and
  // plain values are both copied by assignment, so `kind` alone tells them apart in the table.
  template <class T, class M>
  PartBuilder& field(std::string name, FieldKind kind, M P::*member) {
    class_.fields.push_back({std::move(name), kind, 0,
                             [partOf = partOf_, member](SceneController& c, const FieldValue& v) {
                               partOf(c).*member = std::get<T>(v);
                               return true;
                             },
                             [partOf = partOf_, member](SceneController& c) -> FieldValue {
                               return partOf(c).*member;
                             }});
    return *this;
  }

  // Not owned: it is the table of the ClassBuilder that made this object, which is why part rows
  // land beside the class's own.
  ControllerClass& class_;
  std::function<P&(SceneController&)> partOf_;
};

}  // namespace sea
