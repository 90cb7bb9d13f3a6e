#pragma once

#include "parts/part_host.h"

namespace sea {

// The title, a new game with its opening talk, the way back to the title, and the hand-over to
// play that ends each restore of a continue.
class TitleFlow : public ItemPart {
 public:
  explicit TitleFlow(const PartContext& context) : ItemPart(context) {}
  static void bind(PartBuilder<TitleFlow> b);

  // Puts up the title pictures 1 s after the scene starts.
  void start();
  // Covers the screen, then hides the title and hands over to play.
  void continueToPlay();
  // A continue with nothing saved: the opening plays, as for a new game.
  void continueWithNothingSaved();

  void PushButtonGStartS();
  void PushButtonGStart();
  void PushButtonSaisyoF();
  void PushButtonKaiwaT();
  void PushButtonKaiwaTh();
  void PushButtonKaiwaF();
  void PushButtonKaiwaWhite();
  void PushButtonSBack();

#define SEA_TITLE_OBJECT(name) SceneObject* name = nullptr;
#include "flow/title_objects.def"

 private:
  void TiOp();
  void Sta();
  void Ara();
  void KaiB();
  void KNemu();
  void Sui();
  void FHa();
  void Hazima();
  void TitB();
  void Con();
  void ConH();
};

}  // namespace sea
