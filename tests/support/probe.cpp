/*
 * Gives tests a controller that leaves a trace: hooks and buttons append the probe's name and an
 * event to one list, so order can be checked across several probes. describe binds names to
 * members, and probeRegistry offers that description as the sole type.
 */
#include "support/probe.h"

#include "host/class_builder.h"
#include "host/scene_object.h"
#include "runtime/controller_registry.h"

namespace sea::test {

ControllerClass Probe::describe() {
  ClassBuilder<Probe> b("Probe");
  b.object("target", &Probe::target)
      .objects("targets", &Probe::targets, 2)
      .sound("se", &Probe::se)
      .text("label", &Probe::label)
      .pictures("pictures", &Probe::pictures)
      .boolean("flag", &Probe::flag)
      .integer("count", &Probe::count)
      .real("speed", &Probe::speed)
      .string("name", &Probe::name);
  // PushButtonMenu and PushButtonMenuF run the A and B handlers, so they are recorded as .A and
  // .B.
  b.op("PushButtonA", &Probe::PushButtonA)
      .op("PushButtonB", &Probe::PushButtonB)
      .op("PushButtonReload", &Probe::PushButtonReload)
      .op("PushButtonLater", &Probe::PushButtonLater)
      .op("PushButtonKeep", &Probe::PushButtonKeep)
      // Named as the main controller's menu and closing operations, for the keys' tests.
      .op("PushButtonMenu", &Probe::PushButtonA)
      .op("PushButtonMenuF", &Probe::PushButtonB)
      .numberOp("SetLevel", &Probe::SetLevel);
  return b.build();
}

void Probe::OnActivate() {
  calls().push_back(name + ".OnActivate");
}

void Probe::Start() {
  calls().push_back(name + ".Start");
}

void Probe::Update() {
  // Counted rather than recorded, so updates do not fill the call list.
  ++updates;
}

void Probe::OnDestroy() {
  calls().push_back(name + ".OnDestroy");
}

void Probe::PushButtonA() {
  calls().push_back(name + ".A");
  play(se);
}

void Probe::PushButtonB() {
  calls().push_back(name + ".B");
  if (target) target->hide();
}

void Probe::PushButtonReload() {
  loadScene("Test");
}

void Probe::PushButtonLater() {
  // The press itself records nothing; the entry comes when Later runs.
  schedule(1.0, &Probe::Later);
}

void Probe::PushButtonKeep() {
  keepAcrossLoads();
}

void Probe::SetLevel(float v) {
  // The cast drops the fraction: 2.7 is recorded as SetLevel 2.
  calls().push_back(name + ".SetLevel " + std::to_string(static_cast<int>(v)));
}

std::vector<std::string>& Probe::calls() {
  static std::vector<std::string> all;
  return all;
}

void Probe::Later() {
  calls().push_back(name + ".Later");
}

const ControllerRegistry& probeRegistry() {
  static ControllerRegistry registry({Probe::describe()});
  return registry;
}

}  // namespace sea::test
