// Object model of the runtime layer: TObject, TPersistent, TComponent and the notify event.
//
// `TPersistent` gives the copy protocol: `Assign(Source)` asks the source to copy itself
// (`Source.AssignTo(*this)`); the base `AssignTo` raises EConvertError "Cannot assign a X to a Y".
// Classes override `Assign` for sources they understand and call the base for the rest.
//
// `TComponent` adds an owner: a component created with an owner is deleted by that owner's
// destructor; a component deleted first leaves its owner's list. Owned components are therefore
// created with `new` and never deleted twice.
#ifndef QBL_RTL_CLASSES_H
#define QBL_RTL_CLASSES_H

#include <functional>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Root of the class hierarchy.
class QBL_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
  // The class name without namespace, for example "TColorArray".
  String ClassName() const;
};

// A callback with its sender, the plain change event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// An object that can copy itself to and from others.
class QBL_API TPersistent : public TObject {
 public:
  // Copies Source into this object. The base asks Source to do it (Source.AssignTo(*this)).
  virtual void Assign(const TPersistent& Source);
  // Copies this object into Dest. The base raises EConvertError
  // "Cannot assign a <this class> to a <Dest class>".
  virtual void AssignTo(TPersistent& Dest) const;
};

// A persistent object with an owner and a name.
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
