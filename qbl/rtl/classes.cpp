// SPDX-License-Identifier: MIT
// TObject, TPersistent and TComponent.
#include "qbl/rtl/classes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "qbl/rtl/exception.h"

namespace qbl {

String TObject::ClassName() const {
  const char* Mangled = typeid(*this).name();
  int Status = 0;
  std::unique_ptr<char, decltype(&std::free)> Demangled(
      abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status), &std::free);
  std::string Name = (Status == 0 && Demangled) ? Demangled.get() : Mangled;
  if (const auto Colon = Name.rfind("::"); Colon != std::string::npos) Name.erase(0, Colon + 2);
  return FromUtf8(Name);
}

namespace {

// True when the class described by Class is Base or derives from it publicly, walking the base
// classes that the C++ ABI records with each class's type information.
bool ClassDerivesFrom(const std::type_info& Class, const std::type_info& Base) {
  if (Class == Base) return true;
  if (const auto* Single = dynamic_cast<const abi::__si_class_type_info*>(&Class)) {
    return ClassDerivesFrom(*Single->__base_type, Base);
  }
  if (const auto* Multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&Class)) {
    // The bases follow one another past the declared one-element array.
    const abi::__base_class_type_info* Bases = Multiple->__base_info;
    for (unsigned I = 0; I < Multiple->__base_count; ++I) {
      const abi::__base_class_type_info& B = Bases[I];
      if (B.__is_public_p() && ClassDerivesFrom(*B.__base_type, Base)) return true;
    }
  }
  return false;
}

}  // namespace

bool TObject::InheritsFrom(const std::type_info& AClass) const {
  return ClassDerivesFrom(typeid(*this), AClass);
}

void TPersistent::Assign(const TPersistent& Source) {
  Source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& Dest) const {
  throw EConvertError(u"Cannot assign a " + ClassName() + u" to a " + Dest.ClassName());
}

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner != nullptr) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  while (!FComponents.empty()) {
    TComponent* Last = FComponents.back();
    delete Last;  // its destructor removes it from FComponents
  }
  if (FOwner != nullptr) {
    auto& Siblings = FOwner->FComponents;
    Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), this), Siblings.end());
  }
}

TComponent* TComponent::Components(int Index) const noexcept {
  if (Index < 0 || Index >= ComponentCount()) return nullptr;
  return FComponents[static_cast<std::size_t>(Index)];
}

}  // namespace qbl
