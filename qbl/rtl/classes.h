// SPDX-License-Identifier: MIT
// Object model of the runtime layer: TObject, TPersistent, TComponent and the notify event.
//
// `TPersistent` gives the copy protocol: `Assign(Source)` asks the source to copy itself
// (`Source.AssignTo(*this)`); the base `AssignTo` raises EConvertError "Cannot assign a X to a Y".
// A class that copies itself writes its pair with `AssignFrom` and `AssignInto`, which copy
// between objects of the class and hand everything else to the base, without ever recursing:
//
//   void TGrid::Assign(const TPersistent& Source) {
//     AssignFrom<TGrid>(*this, Source, [&](const TGrid& From) { FCells = From.FCells; });
//   }
//   void TGrid::AssignTo(TPersistent& Dest) const { AssignInto<TGrid>(*this, Dest); }
//
// `TComponent` adds an owner: a component created with an owner is deleted by that owner's
// destructor; a component deleted first leaves its owner's list. Owned components are therefore
// created with `new` and never deleted twice.
#ifndef QBL_RTL_CLASSES_H
#define QBL_RTL_CLASSES_H

#include <functional>
#include <typeinfo>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Root of the class hierarchy.
// Thread safety: one thread at a time.
class QBL_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
  // The class name without namespace, for example "TColorArray".
  String ClassName() const;
  // True when this object's class is AClass or derives from it publicly, directly or through
  // other classes: a TColorArray inherits from typeid(TComponent) and typeid(TColorArray), not
  // from typeid(TStringArray).
  bool InheritsFrom(const std::type_info& AClass) const;
};

// A callback with its sender, the plain change event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// An object that can copy itself to and from others.
// Thread safety: one thread at a time.
class QBL_API TPersistent : public TObject {
 public:
  // Copies Source into this object. The base asks Source to do it (Source.AssignTo(*this)).
  virtual void Assign(const TPersistent& Source);
  // Copies this object into Dest. The base raises EConvertError
  // "Cannot assign a <this class> to a <Dest class>".
  virtual void AssignTo(TPersistent& Dest) const;
};

// The Assign of a class T: a Source that is a T (or of a class derived from T) is copied into
// Self by Copy(const T& From), unless it is Self itself; any other Source goes to the base
// (TPersistent::Assign, which asks Source.AssignTo(Self)).
// Thread safety: one thread at a time for the objects copied.
template <class T, class F>
void AssignFrom(T& Self, const TPersistent& Source, F&& Copy) {
  if (const auto* From = dynamic_cast<const T*>(&Source)) {
    if (From != &Self) Copy(*From);
    return;
  }
  Self.TPersistent::Assign(Source);
}

// The AssignTo of a class T: when Dest is a T and Self's class is Dest's class or derived from
// it, Dest.Assign(Self), whose Assign (T's or an override that accepts its own class) copies from
// Self. Any other Dest goes to TPersistent::AssignTo, which raises EConvertError "Cannot assign a
// <Self's class> to a <Dest's class>": a Dest that is not a T (a plain TPersistent or
// TComponent, an unrelated class) would hand the copy straight back here through the base
// Assign, and a Dest of a class derived below Self's may need what Self does not have.
template <class T>
void AssignInto(const T& Self, TPersistent& Dest) {
  if (dynamic_cast<const T*>(&Dest) != nullptr && Self.InheritsFrom(typeid(Dest))) {
    Dest.Assign(Self);
    return;
  }
  Self.TPersistent::AssignTo(Dest);
}

// A persistent object with an owner and a name.
// Thread safety: one thread at a time; a component and those it owns count as one object.
class QBL_API TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner = nullptr);
  // Deletes the owned components (last created first) and leaves the owner's list.
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const noexcept { return FOwner; }
  const String& Name() const noexcept { return FName; }
  void SetName(const String& Value) { FName = Value; }
  // Number of owned components and the owned component at 0-based Index (nullptr outside).
  int ComponentCount() const noexcept { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const noexcept;

 private:
  TComponent* FOwner = nullptr;
  String FName;
  std::vector<TComponent*> FComponents;
};

}  // namespace qbl

#endif  // QBL_RTL_CLASSES_H
