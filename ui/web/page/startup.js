// Runs first in the program's script, before the WebAssembly is compiled: says in the page, in
// Russian with English beneath, why the program cannot run, instead of leaving a blank page.
// The program is built with WebAssembly exceptions, which older engines lack (Safari before
// 15.2, Chrome before 95, Firefox before 100); an engine without them cannot compile it at all.
// The single file's WebAssembly is compiled from the page itself. Last, the hosted site's service
// worker, once the page has loaded.
var ormiquantaLoadFailures = {
  engine: [
    "Этот браузер не может запустить Ormiquanta: в нём нет WebAssembly с исключениями. " +
      "Откройте страницу в свежей версии Chrome, Edge, Firefox или Safari.",
    "This browser cannot run Ormiquanta: it lacks WebAssembly with exceptions. " +
      "Open the page in a current Chrome, Edge, Firefox or Safari.",
  ],
  files: [
    "Ormiquanta не загрузилась: файл программы не получен или повреждён. " +
      "Обновите страницу; если не поможет, сообщите тому, кто разместил сайт.",
    "Ormiquanta did not load: a file of the program is missing or damaged. " +
      "Reload the page; if that does not help, tell whoever hosts the site.",
  ],
};

function ormiquantaShowLoadFailure(texts, detail) {
  if (document.getElementById("LoadFailure")) return;
  var box = document.createElement("div");
  box.id = "LoadFailure";
  box.className = "load-failure";
  box.setAttribute("role", "alert");
  var russian = document.createElement("p");
  russian.textContent = texts[0];
  var english = document.createElement("p");
  english.lang = "en";
  english.textContent = texts[1];
  box.append(russian, english);
  if (detail) {
    var technical = document.createElement("p");
    technical.lang = "en";
    technical.className = "detail";
    technical.textContent = String(detail);
    box.append(technical);
  }
  var show = function () {
    // In place of the window, which never comes.
    var panel = document.getElementById("Form1");
    if (panel) panel.remove();
    document.body.append(box);
  };
  if (document.body) show();
  else document.addEventListener("DOMContentLoaded", show);
}

(function () {
  var wasm = typeof WebAssembly === "object" ? WebAssembly : null;
  if (!wasm || typeof wasm.instantiate !== "function" || typeof wasm.Tag !== "function") {
    ormiquantaShowLoadFailure(ormiquantaLoadFailures.engine);
    // Nothing after this in the script runs: the program is not even fetched.
    throw new Error("Ormiquanta: no WebAssembly with exceptions in this browser");
  }
})();

// A file that never came, or came damaged, ends the start-up here.
Module["onAbort"] = function (what) {
  ormiquantaShowLoadFailure(ormiquantaLoadFailures.files, what);
};

// The single file carries its WebAssembly in the page, as base64 in an element the browser never
// runs: decoded here and compiled at once, on the browser's own threads while the rest of the
// script is read and run; the runtime then only instantiates it. Anything amiss (damaged bytes)
// ends the start-up as a file that never came would. The site's page has no such element: its
// script fetches the WebAssembly, compiling it as it arrives.
(function () {
  var carried = document.getElementById("OrmiquantaWasm");
  if (!carried) return;
  var text = carried.textContent;
  carried.remove();
  var compiled = new Promise(function (resolve) {
    var bytes;
    if (typeof Uint8Array.fromBase64 === "function") {
      bytes = Uint8Array.fromBase64(text);
    } else {
      var binary = atob(text);
      bytes = new Uint8Array(binary.length);
      for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    }
    resolve(WebAssembly.compile(bytes));
  });
  Module["instantiateWasm"] = function (imports, receiveInstance) {
    compiled
      .then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receiveInstance(instance, module);
        });
      })
      .catch(abort);
    return {};
  };
})();

// The hosted site's service worker, which keeps the site for use offline, registered once the
// page has loaded: its install fetches and checks every file again, which would compete with the
// program's start. Only the site has one, the page that names its manifest; the single file runs
// as it is, from disk or wherever it is served.
addEventListener("load", function () {
  var serviceWorker = navigator.serviceWorker;
  if (serviceWorker && document.querySelector("link[rel=manifest]") && /^https?:$/.test(location.protocol))
    serviceWorker.register("sw.js");
});
