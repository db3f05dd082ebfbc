// SPDX-License-Identifier: MIT
// Change notification of persistent objects: the OnChange event, Changed() and the setters
// that store a value and fire.
//
// A class whose setters tell a handler that the object changed derives from
// `TNotifyingPersistent` and writes each setter with `Store` (fires always) or `Change` (fires
// only when the value differs):
//
//   void TPen::SetColor(TColor Value) { Change(FColor, Value); }
//   void TCrossHair::SetCrossHMode(TCrossHMode Value) { Store(FMode, Value); }
//
// Thread safety: one thread at a time per object.
#ifndef QBL_RTL_CHANGES_H
#define QBL_RTL_CHANGES_H

#include <utility>

#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"

namespace qbl {

// A persistent object with an OnChange event.
// Thread safety: one thread at a time.
class QBL_API TNotifyingPersistent : public TPersistent {
 public:
  // The handler that Changed() calls; empty when none is assigned.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  // Replaces the handler; an empty one unassigns it.
  void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }

 protected:
  // Fires OnChange with this object as sender when a handler is assigned.
  virtual void Changed();

  // Stores Value in Field and fires, even when Field already held it.
  template <class T>
  void Store(T& Field, const T& Value) {
    Field = Value;
    Changed();
  }
  // Stores Value in Field and fires when it differs from what Field held; else does nothing.
  template <class T>
  void Change(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }

 private:
  TNotifyEvent FOnChange;
};

}  // namespace qbl

#endif  // QBL_RTL_CHANGES_H
