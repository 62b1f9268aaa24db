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

  var language = window.dunmere && match(window.dunmere.language);
  var wanted = navigator.languages || [navigator.language];
  for (var i = 0; !language && i < wanted.length; ++i) language = match(wanted[i]);
  language = language || "en";

  sections.forEach(function (s) {
    var shown = s.lang === language && s.getAttribute("data-part") === part;
    s.hidden = !shown;
    if (shown) document.title = s.getAttribute("data-title");
  });
  document.documentElement.lang = language;
  if (window.dunmere) window.dunmere.post("help:" + part + ":" + language);
})();
