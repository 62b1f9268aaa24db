// The help is one file with two pages: "?part=flags" shows the second, so the
// web view's history has a page to go back to without a fourth file to copy.
(function () {
  var part = new URLSearchParams(window.location.search).get("part") === "flags" ? "flags" : "basics";
  document.getElementById("basics").hidden = part !== "basics";
  document.getElementById("flags").hidden = part !== "flags";
  document.title = part === "flags" ? "Flags, lives and ranks" : "How to play Dunmere";
  // Inside the game the page tells it which part is open; in a browser there is no game to tell.
  if (window.dunmere) window.dunmere.post("help:" + part);
})();
