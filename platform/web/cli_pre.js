// casino-cli.js under Node.js: the process's environment (the locale variables above all)
// reaches the program as it does natively, and ICU reads its data from the build's files.
// Plain ES5: emscripten's JavaScript optimiser mangles newer syntax.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    var keys = Object.keys(process.env);
    for (var i = 0; i < keys.length; ++i) ENV[keys[i]] = process.env[keys[i]];
    if (!process.env.ICU_DATA) ENV.ICU_DATA = require('path').join(__dirname, 'files', 'icu');
});
