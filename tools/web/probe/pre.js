// Runs before the probe's main: copies the files its command line names into emscripten's
// in-memory file system, from the disk under node (at the same absolute paths, with the same
// working folder, so relative names work) and from what the page fetched in a browser.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  function put(path, bytes) {
    var dir = path.substring(0, path.lastIndexOf('/'));
    if (dir) FS.mkdirTree(dir);
    FS.writeFile(path, bytes);
  }
  if (ENVIRONMENT_IS_NODE) {
    var fs = require('fs'), nodePath = require('path');
    FS.mkdirTree(process.cwd());
    FS.chdir(process.cwd());
    arguments_.forEach(function (arg) {
      var path = nodePath.resolve(arg);
      if (fs.existsSync(path) && fs.statSync(path).isFile()) put(path, fs.readFileSync(path));
    });
  } else {
    var files = Module['probeFiles'] || {};
    Object.keys(files).forEach(function (path) { put(path, new Uint8Array(files[path])); });
  }
});
