import { navigate } from "../../core/router/navigation";
import { viewLocation } from "./view-params";

/**
 * A plain click on a view's link navigates inside the client; other clicks (new
 * tab, new window) keep the link's own behaviour.
 */
export function openViewOnClick(
  event: MouseEvent,
  view: { route: string; params?: Record<string, unknown> | null },
): void {
  if (event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey) return;
  event.preventDefault();
  navigate(viewLocation(view));
}
