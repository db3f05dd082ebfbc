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

void TPersistent::Assign(const TPersistent& Source) { Source.AssignTo(*this); }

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
