import { mount } from "svelte";
import App from "./App.svelte";
import "./app.css";
import { startErrorReporting } from "./core/errors/start-error-reporting";

void startErrorReporting();

const target = document.getElementById("app");
if (!target) throw new Error('The entry page has no "app" element');

export default mount(App, { target });
