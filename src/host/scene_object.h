#pragma once

#include <string>

#include "host/color.h"
#include "host/picture.h"
#include "host/vec3.h"

namespace sea {

// A node of the scene, referenced by a controller field the scene assigns.
// Showing or hiding is idempotent; a hidden node hides its subtree and its controls take no
// presses. Every node may carry a picture with a colour (its tint and opacity).
class SceneObject {
 public:
  virtual ~SceneObject() = default;
  virtual const std::string& name() const = 0;

  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool isShown() const = 0;
  // Shown, and every ancestor shown.
  virtual bool isVisible() const = 0;

  virtual Vec3 localPosition() const = 0;
  virtual void setLocalPosition(Vec3 position) = 0;

  virtual const Picture* picture() const = 0;
  virtual void setPicture(const Picture& picture) = 0;
  virtual Color color() const = 0;
  virtual void setColor(Color color) = 0;
};

}  // namespace sea
