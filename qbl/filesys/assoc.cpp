// SPDX-License-Identifier: MIT
// File associations: an extension's MIME type and its default application, through GIO.
#include <gio/gio.h>

#include <memory>
#include <string>

#include "qbl/filesys/system.h"

namespace qbl {
namespace {

struct GFreeText {
  void operator()(gchar* P) const { g_free(P); }
};
struct GUnref {
  void operator()(gpointer P) const { g_object_unref(P); }
};
using GText = std::unique_ptr<gchar, GFreeText>;

// The content type of files named "*.Ext" by the MIME database's globs; null when the name
// matches none (GIO then answers the unknown type, uncertain).
GText ContentTypeOfExtension(const std::string& Ext) {
  if (Ext.empty() || Ext.find('/') != std::string::npos || Ext.find('\0') != std::string::npos) {
    return nullptr;
  }
  const std::string Name = "x." + Ext;
  gboolean Uncertain = FALSE;
  GText Type(g_content_type_guess(Name.c_str(), nullptr, 0, &Uncertain));
  if (Type != nullptr && Uncertain && g_content_type_is_unknown(Type.get())) return nullptr;
  return Type;
}

}  // namespace

String GetProgAssoc(const String& Ext) {
  const GText Type = ContentTypeOfExtension(ToUtf8(Ext));
  if (Type == nullptr) return String();
  const std::unique_ptr<GAppInfo, GUnref> App(g_app_info_get_default_for_type(Type.get(), FALSE));
  if (App != nullptr) {
    const char* Command = g_app_info_get_commandline(App.get());
    if (Command != nullptr && Command[0] != '\0') return FromUtf8(Command);
  }
  const GText Mime(g_content_type_get_mime_type(Type.get()));
  return FromUtf8(Mime != nullptr ? Mime.get() : Type.get());
}

}  // namespace qbl
