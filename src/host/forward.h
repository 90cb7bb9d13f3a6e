#pragma once

namespace sea {

// The host's interfaces, declared for headers that only hold pointers or references to them:
// a change to one interface then rebuilds only the files that use it.
class SceneObject;
class SceneController;
class Picture;
class SoundClip;
struct SoundSlot;
class TextLabel;
class SceneAnimation;
class VolumeMixer;
class EventHook;
template <class C>
class ClassBuilder;
template <class P>
class PartBuilder;

}  // namespace sea
