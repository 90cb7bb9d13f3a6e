/*
 * Passes each choice on the panel to the mixer as one named number; describe makes the setters
 * callable by name.
 */
#include "effects/sound_option.h"

#include "host/class_builder.h"
#include "host/volume_mixer.h"

namespace sea {

ControllerClass SoundOption::describe() {
  ClassBuilder<SoundOption> b("SoundOption");
  b.mixer("mixer", &SoundOption::mixer);
  b.numberOp("SetBGM", &SoundOption::SetBGM);
  b.numberOp("SetSE", &SoundOption::SetSE);
  b.numberOp("SetTextSize", &SoundOption::SetTextSize);
  b.op("UseJapanese", &SoundOption::UseJapanese);
  b.op("UseEnglish", &SoundOption::UseEnglish);
  return b.build();
}

void SoundOption::SetBGM(float volume) {
  // PageAudio::setMixerParameter compares against the same "BGMVol" and "SEVol", so a changed name
  // has to change there too.
  mixer->setFloat("BGMVol", volume);
}

void SoundOption::SetSE(float volume) {
  mixer->setFloat("SEVol", volume);
}

void SoundOption::SetTextSize(float size) {
  mixer->setFloat("TextSize", size);
}

void SoundOption::UseJapanese() {
  mixer->setFloat("Language", 0);
}

void SoundOption::UseEnglish() {
  mixer->setFloat("Language", 1);
}

}  // namespace sea
