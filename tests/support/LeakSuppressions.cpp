// What LeakSanitizer leaves out in the sanitizer build. GTK, WebKitGTK and the
// libraries under them keep allocations for the whole process (fonts, the
// JavaScript engine, the D-Bus connection, GLib's types) and free none at
// exit; built without frame pointers, they show no caller behind them. Only
// the web view window tests load them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libjavascriptcoregtk-4.1.so\n"
           "leak:libwebkit2gtk-4.1.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libsoup-3.0.so\n";
}
