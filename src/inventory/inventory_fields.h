#pragma once

#include "host/scene_object.h"

namespace sea {

// The inventory's objects, assigned by the scene: for every item its slot icon (I), pick-up
// mark (L, found items only), selection highlight (S) and close-up (Dis).
struct InventoryFields {
  SceneObject *TapeI = nullptr, *TapeL = nullptr, *TapeS = nullptr, *TapeDis = nullptr;
  SceneObject *MakiI = nullptr, *MakiL = nullptr, *MakiS = nullptr, *MakiDis = nullptr;
  SceneObject *NipaI = nullptr, *NipaL = nullptr, *NipaS = nullptr, *NipaDis = nullptr;
  SceneObject *MatchI = nullptr, *MatchL = nullptr, *MatchS = nullptr, *MatchDis = nullptr;
  SceneObject *NabeI = nullptr, *NabeL = nullptr, *NabeS = nullptr, *NabeDis = nullptr;
  SceneObject *NabeKI = nullptr, *NabeKS = nullptr, *NabeKDis = nullptr;
  SceneObject *YakanI = nullptr, *YakanL = nullptr, *YakanS = nullptr, *YakanDis = nullptr;
  SceneObject *YakanWI = nullptr, *YakanWS = nullptr, *YakanWDis = nullptr;
  SceneObject *YakanYI = nullptr, *YakanYS = nullptr, *YakanYDis = nullptr;
  SceneObject *HasiI = nullptr, *HasiL = nullptr, *HasiS = nullptr, *HasiDis = nullptr;
  SceneObject *PenkiI = nullptr, *PenkiL = nullptr, *PenkiS = nullptr, *PenkiDis = nullptr;
  SceneObject *TuriI = nullptr, *TuriL = nullptr, *TuriS = nullptr, *TuriDis = nullptr;
  SceneObject *TuriFI = nullptr, *TuriFS = nullptr, *TuriFDis = nullptr;
  SceneObject *AnkoI = nullptr, *AnkoS = nullptr, *AnkoDis = nullptr;
  SceneObject *KuziI = nullptr, *KuziL = nullptr, *KuziS = nullptr, *KuziDis = nullptr;
  SceneObject *KuziGI = nullptr, *KuziGS = nullptr, *KuziGDis = nullptr;
  SceneObject *KuziHI = nullptr, *KuziHS = nullptr, *KuziHDis = nullptr;
  SceneObject *KuuI = nullptr, *KuuL = nullptr, *KuuS = nullptr, *KuuDis = nullptr;
  SceneObject *DatuI = nullptr, *DatuL = nullptr, *DatuS = nullptr, *DatuDis = nullptr;
  SceneObject *DriverI = nullptr, *DriverL = nullptr, *DriverS = nullptr, *DriverDis = nullptr;
  SceneObject *TonI = nullptr, *TonL = nullptr, *TonS = nullptr, *TonDis = nullptr;
  SceneObject *KenI = nullptr, *KenL = nullptr, *KenS = nullptr, *KenDis = nullptr;
  SceneObject *KaiI = nullptr, *KaiL = nullptr, *KaiS = nullptr, *KaiDis = nullptr;
  SceneObject *DenI = nullptr, *DenL = nullptr, *DenS = nullptr, *DenDis = nullptr;
  SceneObject *TaiI = nullptr, *TaiL = nullptr, *TaiS = nullptr, *TaiDis = nullptr;
  SceneObject *TakoI = nullptr, *TakoS = nullptr, *TakoDis = nullptr;

  // Objects some pick-ups show besides the standard ones.
  SceneObject *IdoKuuL = nullptr, *KenE = nullptr, *KenBackE = nullptr, *TKuraE = nullptr;
  // The whale-balloon notices, closed by some close-ups; the control that takes the battery.
  SceneObject *KuziKaku = nullptr, *KuziGKaku = nullptr, *DenIreB = nullptr;

 protected:
  // Selected flags: never saved, false at scene start.
  bool doesHaveTapeS = false, doesHaveMakiS = false, doesHaveNipaS = false, doesHaveMatchS = false,
       doesHaveNabeS = false, doesHaveNabeKS = false, doesHaveYakanS = false,
       doesHaveYakanWS = false, doesHaveYakanYS = false, doesHaveHasiS = false,
       doesHavePenkiS = false, doesHaveTuriS = false, doesHaveTuriFS = false, doesHaveAnkoS = false,
       doesHaveKuziS = false, doesHaveKuziGS = false, doesHaveKuziHS = false, doesHaveKuuS = false,
       doesHaveDatuS = false, doesHaveDriverS = false, doesHaveTonS = false, doesHaveKenS = false,
       doesHaveKaiS = false, doesHaveDenS = false, doesHaveTaiS = false, doesHaveTakoS = false;
};

}  // namespace sea
