// The help is one file with two pages in five languages: "?part=flags" shows
// the second page, so the web view's history has a page to go back to without
// a fourth file to copy. Inside the game the view says which language the
// player chose; in a browser the browser's own languages decide.
(function () {
  var part = new URLSearchParams(window.location.search).get("part") === "flags" ? "flags" : "basics";
  var sections = Array.prototype.slice.call(document.querySelectorAll("section.part"));
  var offered = sections.map(function (s) { return s.lang; });

  // "zh-TW" and "zh-HK" read Traditional Chinese, other Chinese Simplified.
  function match(tag) {
    if (!tag) return null;
    tag = String(tag);
    if (offered.indexOf(tag) >= 0) return tag;
    var lower = tag.toLowerCase();
    if (lower.indexOf("zh") === 0)
      return /hant|tw|hk|mo/.test(lower) ? "zh-Hant" : "zh-Hans";
    var base = lower.split("-")[0];
    return offered.indexOf(base) >= 0 ? base : null;
  }

  // In the desktop game the web view gives window.dunmere; in the browser build the page
  // is a frame of the game's page, which lends the same bridge.
  var bridge = window.dunmere || null;
  try {
    if (!bridge && window.parent !== window && window.parent.dunmereBridgeFor)
      bridge = window.parent.dunmereBridgeFor(window);
  } catch (e) {
    bridge = null;
  }
  var language = bridge && match(bridge.language);
  var wanted = navigator.languages || [navigator.language];
  for (var i = 0; !language && i < wanted.length; ++i) language = match(wanted[i]);
  language = language || "en";

  sections.forEach(function (s) {
    var shown = s.lang === language && s.getAttribute("data-part") === part;
    s.hidden = !shown;
    if (shown) document.title = s.getAttribute("data-title");
  });
  document.documentElement.lang = language;
  if (bridge) bridge.post("help:" + part + ":" + language);
})();
