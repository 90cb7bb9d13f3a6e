#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/draw_list.h"

namespace sea {

// A scene as read from its files, before anything is instantiated. Every entry keeps where it
// came from so that problems can be reported there.

struct LabelDef {
  std::string text;
  float size = 40;
  Color color{0, 0, 0, 1};
  DrawOp::Align align = DrawOp::Align::Left;
  float padding = 0;
};

struct SliderDef {
  std::string call;  // "Class.Operation" taking a number
  float min = 0, max = 1, value = 0;
};

struct ObjectDef {
  std::string name;
  std::string parent;  // empty: a root
  bool shown = true;
  float x = 0, y = 0, w = 0, h = 0;
  DrawList draw;
  std::string picture;  // a picture of the scene shown by the object
  Color color;          // the picture's tint
  std::vector<std::string> calls;
  std::optional<LabelDef> label;
  std::optional<SliderDef> slider;
  bool blocksPresses = false;
  // Its texts are what the player reads (a conversation, a notice): drawn at the player's text
  // size, as every label is.
  bool bodyText = false;
  bool clipsChildren = false;
  std::string where;
};

struct PictureDef {
  std::string name;
  DrawList draw;
  std::string where;
};

// A sound effect, synthesised by the audio back-end: a tone, and further tones layered over it.
struct SoundDef {
  std::string name;
  std::string wave = "sine";  // sine, square, triangle, saw, noise (low-passed), hiss (band-passed)
  float frequency = 440, frequencyEnd = 440;
  float duration = 0.2f, attack = 0.005f, release = 0.05f, volume = 0.5f;
  float decay = 0;  // seconds for the level to fall by 60 dB; 0 holds it
  float at = 0;     // of a layer: its start in the clip, in seconds
  std::vector<SoundDef> layers;
  std::string where;
};

// A looping tune heard while its carrier object is visible: a recording rendered from its score
// by the build, which the audio back-end finds by its file name among the built tunes.
struct MusicDef {
  std::string name;
  std::string carrier;
  std::string file;  // a plain file name, "game.mp3"
  std::string where;
};

// An offset tween of an object: keys of (time, dx, dy), linear between keys.
struct AnimationDef {
  struct Key {
    float t = 0, dx = 0, dy = 0;
  };
  std::string name;
  std::string object;
  std::vector<Key> keys;
  std::string where;
};

struct ControllerDef {
  std::string type;
  std::string name;  // defaults to the type
  std::string on;    // the object it sits on
  // The JSON value of each field, read by the scene when it assigns it (only the loader's files
  // see the whole JSON type).
  std::map<std::string, nlohmann::json> fields;
  std::map<std::string, std::string> fieldWhere;
  std::string where;
};

struct SceneDefinition {
  std::string name;
  std::vector<ObjectDef> objects;
  std::vector<PictureDef> pictures;
  std::vector<SoundDef> sounds;
  std::vector<MusicDef> music;
  std::vector<AnimationDef> animations;
  std::map<std::string, std::map<std::string, float>> mixers;  // mixer -> parameter defaults
  std::vector<ControllerDef> controllers;
};

}  // namespace sea
