/**
 * Classes on the root element that style sheets key on: "print-mode" on print
 * pages, and "view-<mode>" for the current view mode.
 */
import { isPrintPath } from "../router/route-match";
import type { ViewMode } from "./environment";

export function applyRootClasses(
  path: string,
  mode: ViewMode,
  root: HTMLElement = document.documentElement,
): void {
  root.classList.toggle("print-mode", isPrintPath(path));
  for (const name of [...root.classList]) {
    if (name.startsWith("view-")) root.classList.remove(name);
  }
  root.classList.add(`view-${mode}`);
}
