import { mount } from "svelte";
import App from "./App.svelte";
import "./app.css";
import { startErrorReporting } from "./core/errors/start-error-reporting";
import { recoverFromFailure } from "./core/offline/recovery";
import { startInterfaceLanguage } from "./core/preferences/language";
import { isDesktopShell, showWindow } from "./core/shell/bridge";
import { installGlobalHandlers } from "./core/startup/global-handlers";
import { scheduleUpdateChecks } from "./core/updates/schedule";

void startErrorReporting();
// Importing the language module creates the display preferences, which apply the theme.
void startInterfaceLanguage();
installGlobalHandlers(recoverFromFailure);

const target = document.getElementById("app");
if (!target) throw new Error('The entry page has no "app" element');

const app = mount(App, { target });

if (isDesktopShell()) {
  void showWindow();
  scheduleUpdateChecks();
}

export default app;
