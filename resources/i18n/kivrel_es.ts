<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="zh_CN">
<context>
    <name>Account</name>
    <message>
        <source>无法连接到服务器，请检查网络后重试。</source>
        <translation>No se puede conectar con el servidor. Comprueba tu red y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>验证码邮件发送失败，请稍后重试。</source>
        <translation>No se ha podido enviar el correo de verificación. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>验证码不正确或已过期，请重新获取。</source>
        <translation>El código de verificación es incorrecto o ha caducado. Solicita uno nuevo.</translation>
    </message>
    <message>
        <source>验证码错误次数过多，请重新获取验证码。</source>
        <translation>Demasiados códigos incorrectos. Solicita un nuevo código de verificación.</translation>
    </message>
    <message>
        <source>请求太频繁，请 %1 秒后再试。</source>
        <translation>Demasiadas solicitudes. Vuelve a intentarlo dentro de %1 segundos.</translation>
    </message>
    <message>
        <source>请求太频繁，请稍后再试。</source>
        <translation>Demasiadas solicitudes. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。</source>
        <translation>Tu sesión ha caducado. Vuelve a iniciar sesión.</translation>
    </message>
    <message>
        <source>服务器返回了无法识别的结果，请稍后重试。</source>
        <translation>El servidor ha enviado una respuesta que no se entiende. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>La dirección de correo no es válida.</translation>
    </message>
    <message>
        <source>你在网页上拒绝了这次登录。</source>
        <translation>Has rechazado este inicio de sesión en la página web.</translation>
    </message>
    <message>
        <source>登录等待超时（确认码 10 分钟内有效），请重新点「在浏览器中登录」。</source>
        <translation>Se ha agotado el tiempo de inicio de sesión (el código vale 10 minutos). Vuelve a hacer clic en “Iniciar sesión en el navegador”.</translation>
    </message>
    <message>
        <source>当前版本不支持浏览器登录。</source>
        <translation>Esta versión no permite iniciar sesión con el navegador.</translation>
    </message>
    <message>
        <source>操作失败（%1）。</source>
        <translation>La operación ha fallado (%1).</translation>
    </message>
    <message>
        <source>正在上传另一个文件，请稍后再试。</source>
        <translation>Se está subiendo otro archivo. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>已取消上传。</source>
        <translation>Subida cancelada.</translation>
    </message>
    <message>
        <source>读取文件失败，无法上传。</source>
        <translation>No se ha podido leer el archivo, así que no se puede subir.</translation>
    </message>
    <message>
        <source>请先登录账号，再使用云空间分享。</source>
        <translation>Inicia sesión en tu cuenta para compartir a través de la nube.</translation>
    </message>
    <message>
        <source>云空间需要订阅后使用。</source>
        <translation>El almacenamiento en la nube requiere una suscripción.</translation>
    </message>
    <message>
        <source>云空间订阅已到期，目前只读，不能再上传。</source>
        <translation>Tu suscripción al almacenamiento en la nube ha caducado; está en solo lectura y no se puede subir nada.</translation>
    </message>
    <message>
        <source>云空间容量已满，请先删除一些文件。</source>
        <translation>El almacenamiento en la nube está lleno. Elimina primero algunos archivos.</translation>
    </message>
    <message>
        <source>文件太大，超过了单个文件的大小上限。</source>
        <translation>El archivo supera el tamaño máximo permitido para un archivo.</translation>
    </message>
    <message>
        <source>暂不支持分享这种类型的文件。</source>
        <translation>Todavía no se pueden compartir archivos de este tipo.</translation>
    </message>
    <message>
        <source>无法从这个文件生成用于安全检查的截图，请换一个文件再试。</source>
        <translation>No se han podido generar las imágenes de la comprobación de seguridad a partir de este archivo. Prueba con otro archivo.</translation>
    </message>
    <message>
        <source>这个文件正在复核中，暂时不能删除。</source>
        <translation>Este archivo está en revisión y no se puede eliminar por ahora.</translation>
    </message>
    <message>
        <source>有效期需要在未来，且不超过 10 年。</source>
        <translation>La caducidad debe ser una fecha futura y a 10 años como máximo.</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>La contraseña debe tener entre 4 y 64 caracteres.</translation>
    </message>
    <message>
        <source>这张图片没有通过自动安全检查（或已被举报），无法生成分享链接。如果是误判，请联系 </source>
        <translation>Esta imagen no ha superado la comprobación de seguridad automática (o ha sido denunciada), así que no se puede crear un enlace para compartir. Si es un error, ponte en contacto con </translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Error de conexión de red</translation>
    </message>
    <message>
        <source>未登录或登录已过期</source>
        <translation>Sesión no iniciada o caducada</translation>
    </message>
    <message>
        <source>未订阅云空间</source>
        <translation>Sin suscripción de almacenamiento en la nube</translation>
    </message>
    <message>
        <source>云空间订阅已到期</source>
        <translation>Suscripción de almacenamiento caducada</translation>
    </message>
    <message>
        <source>云空间容量已满</source>
        <translation>Almacenamiento en la nube lleno</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>Archivo demasiado grande</translation>
    </message>
    <message>
        <source>不支持这种文件类型</source>
        <translation>Tipo de archivo no admitido</translation>
    </message>
    <message>
        <source>未通过自动安全检查（或已被举报）</source>
        <translation>No ha superado la comprobación de seguridad (o ha sido denunciado)</translation>
    </message>
    <message>
        <source>无法生成安全检查截图</source>
        <translation>No se han podido generar las imágenes de comprobación</translation>
    </message>
    <message>
        <source>订阅中</source>
        <translation>Suscrito</translation>
    </message>
    <message>
        <source>付款失败</source>
        <translation>Pago fallido</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>已到期（只读）</source>
        <translation>Caducado (solo lectura)</translation>
    </message>
    <message>
        <source>已到期</source>
        <translation>Caducado</translation>
    </message>
    <message>
        <source>未订阅</source>
        <translation>Sin suscripción</translation>
    </message>
    <message>
        <source>下次续费：%1</source>
        <translation>Se renueva el %1</translation>
    </message>
    <message>
        <source>订阅有效</source>
        <translation>Suscripción activa</translation>
    </message>
    <message>
        <source>容量 %1</source>
        <translation>Almacenamiento %1</translation>
    </message>
    <message>
        <source>平台正在重试扣款，请在「管理订阅」里检查付款方式。</source>
        <translation>La tienda está reintentando el cobro; revisa el método de pago en «Gestionar suscripción».</translation>
    </message>
    <message>
        <source>可使用到 %1，之后进入只读期。</source>
        <translation>Disponible hasta el %1, después solo lectura.</translation>
    </message>
    <message>
        <source>已取消订阅。</source>
        <translation>Suscripción cancelada.</translation>
    </message>
    <message>
        <source>可下载和删除已有内容；重新订阅后恢复上传与同步。</source>
        <translation>Puedes descargar y eliminar el contenido existente; vuelve a suscribirte para subir y sincronizar.</translation>
    </message>
    <message>
        <source>已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。</source>
        <translation>El periodo de solo lectura ha terminado y el contenido en la nube se eliminará. Vuelve a suscribirte para usarlo.</translation>
    </message>
    <message>
        <source>订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。</source>
        <translation>Con una suscripción a la nube puedes subir capturas y grabaciones, crear enlaces para compartir y sincronizar ajustes entre dispositivos.</translation>
    </message>
</context>
<context>
    <name>BackgroundGenerator</name>
    <message>
        <source>柔光点</source>
        <translation>Puntos suaves</translation>
    </message>
    <message>
        <source>流光渐变</source>
        <translation>Degradado fluido</translation>
    </message>
    <message>
        <source>美学流体</source>
        <translation>Fluido estético</translation>
    </message>
    <message>
        <source>网格阵列</source>
        <translation>Cuadrícula</translation>
    </message>
    <message>
        <source>马卡龙</source>
        <translation>Macarón</translation>
    </message>
    <message>
        <source>星空紫</source>
        <translation>Violeta estrellado</translation>
    </message>
    <message>
        <source>蜜桃</source>
        <translation>Melocotón</translation>
    </message>
    <message>
        <source>海盐</source>
        <translation>Sal marina</translation>
    </message>
    <message>
        <source>sulvane</source>
        <translation>Sulvane</translation>
    </message>
    <message>
        <source>落日</source>
        <translation>Atardecer</translation>
    </message>
    <message>
        <source>晚霞</source>
        <translation>Arrebol</translation>
    </message>
    <message>
        <source>薄荷</source>
        <translation>Menta</translation>
    </message>
    <message>
        <source>薰衣草</source>
        <translation>Lavanda</translation>
    </message>
    <message>
        <source>极光</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>珊瑚</source>
        <translation>Coral</translation>
    </message>
    <message>
        <source>紫夜</source>
        <translation>Noche violeta</translation>
    </message>
    <message>
        <source>海洋</source>
        <translation>Océano</translation>
    </message>
    <message>
        <source>日落</source>
        <translation>Puesta de sol</translation>
    </message>
    <message>
        <source>森林</source>
        <translation>Bosque</translation>
    </message>
    <message>
        <source>赛博</source>
        <translation>Cíber</translation>
    </message>
    <message>
        <source>夜幕</source>
        <translation>Anochecer</translation>
    </message>
    <message>
        <source>晨雾</source>
        <translation>Niebla matinal</translation>
    </message>
    <message>
        <source>复古</source>
        <translation>Retro</translation>
    </message>
    <message>
        <source>糖果</source>
        <translation>Caramelo</translation>
    </message>
</context>
<context>
    <name>CursorPreset</name>
    <message>
        <source>基础</source>
        <translation>Básico</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>手型</source>
        <translation>Mano</translation>
    </message>
    <message>
        <source>填充箭头</source>
        <translation>Flecha rellena</translation>
    </message>
    <message>
        <source>线性箭头</source>
        <translation>Flecha lineal</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>好</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>使用</source>
        <translation>Usar</translation>
    </message>
</context>
<context>
    <name>LongCaptureSession</name>
    <message>
        <source>内存不足，长截图已停止。</source>
        <translation>No hay memoria suficiente: la captura con desplazamiento se ha detenido.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Muestra la ayuda sobre las opciones de la línea de órdenes.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Muestra la ayuda, incluidas las opciones propias de Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Muestra la información de la versión.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Kivrel 快捷键注册失败</source>
        <translation>Kivrel no ha podido registrar los atajos</translation>
    </message>
    <message>
        <source>需要 X11 会话</source>
        <translation>Se necesita una sesión X11</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11（Xorg）会话才能截图。</source>
        <translation>Kivrel necesita una sesión X11 (Xorg) para hacer capturas de pantalla.</translation>
    </message>
    <message>
        <source>请注销，在登录界面选择 X11（Xorg）会话后重新登录，然后再次截图。</source>
        <translation>Cierra la sesión, elige una sesión X11 (Xorg) en la pantalla de inicio de sesión, vuelve a entrar y haz la captura de nuevo.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Entendido</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Captura de pantalla</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Captura con desplazamiento</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Grabación de pantalla</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Grabar una guía</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Fijar el portapapeles</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Historial de capturas</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor de imágenes</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Reconocimiento de texto</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>En conflicto con “%1”</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Toda la pantalla</translation>
    </message>
    <message>
        <source>选择区域…</source>
        <translation>Seleccionar un área…</translation>
    </message>
    <message>
        <source>只记录某个应用：</source>
        <translation>Grabar solo una aplicación:</translation>
    </message>
    <message>
        <source>还没有操作指南</source>
        <translation>Todavía no hay guías</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 pasos)</translation>
    </message>
    <message>
        <source>停止录屏</source>
        <translation>Detener la grabación</translation>
    </message>
    <message>
        <source>停止录制指南（%1 步）</source>
        <translation>Detener la guía (%1 pasos)</translation>
    </message>
    <message>
        <source>指南录制范围</source>
        <translation>Alcance de la grabación de la guía</translation>
    </message>
    <message>
        <source>关闭所有贴图</source>
        <translation>Cerrar todas las imágenes fijadas</translation>
    </message>
    <message>
        <source>取消贴图点击穿透</source>
        <translation>Desactivar los clics a través de las imágenes fijadas</translation>
    </message>
    <message>
        <source>截图历史…</source>
        <translation>Historial de capturas…</translation>
    </message>
    <message>
        <source>图片编辑…</source>
        <translation>Editar una imagen…</translation>
    </message>
    <message>
        <source>打开录像…</source>
        <translation>Abrir una grabación…</translation>
    </message>
    <message>
        <source>最近的指南</source>
        <translation>Guías recientes</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>账号…</source>
        <translation>Cuenta…</translation>
    </message>
    <message>
        <source>使用指南…</source>
        <translation>Guía de uso…</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Enviar comentarios…</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>退出 Kivrel</source>
        <translation>Salir de Kivrel</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>格宽</source>
        <translation>Ancho de celda</translation>
    </message>
    <message>
        <source>格高</source>
        <translation>Alto de celda</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>Amplitud</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Radio de esquina</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>画布旋转</source>
        <translation>Giro del lienzo</translation>
    </message>
    <message>
        <source>单元旋转</source>
        <translation>Giro de las celdas</translation>
    </message>
    <message>
        <source>噪点</source>
        <translation>Grano</translation>
    </message>
    <message>
        <source>波动</source>
        <translation>Ondulación</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Color personalizado</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>点击选择图片，或把图片拖到这里</source>
        <translation>Haz clic para elegir una imagen o arrástrala aquí</translation>
    </message>
    <message>
        <source>支持 PNG / JPG / WebP / BMP / GIF</source>
        <translation>Admite PNG / JPG / WebP / BMP / GIF</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Falta la imagen</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 pasos</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>以上</source>
        <translation>Anteriores</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>近三天</source>
        <translation>Últimos 3 días</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Últimos 7 días</translation>
    </message>
    <message>
        <source>已贴图</source>
        <translation>Fijada</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Guardada</translation>
    </message>
    <message>
        <source>已编辑</source>
        <translation>Editada</translation>
    </message>
    <message>
        <source>已分享</source>
        <translation>Compartida</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation>Sin terminar</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>Importada</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>Exportada</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copiada</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guía</translation>
    </message>
    <message>
        <source>点击移除标签「%1」</source>
        <translation>Haz clic para quitar la etiqueta “%1”</translation>
    </message>
    <message>
        <source>导出 HTML</source>
        <translation>Exportar HTML</translation>
    </message>
    <message>
        <source>HTML 文档 (*.html)</source>
        <translation>Documentos HTML (*.html)</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>Exportar PDF</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>Documentos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>导出 Markdown</source>
        <translation>Exportar Markdown</translation>
    </message>
    <message>
        <source>Markdown 文档 (*.md)</source>
        <translation>Documentos Markdown (*.md)</translation>
    </message>
    <message>
        <source>导出 Word</source>
        <translation>Exportar Word</translation>
    </message>
    <message>
        <source>Word 文档 (*.docx)</source>
        <translation>Documentos Word (*.docx)</translation>
    </message>
    <message>
        <source>导出 PowerPoint</source>
        <translation>Exportar PowerPoint</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿 (*.pptx)</source>
        <translation>Presentaciones PowerPoint (*.pptx)</translation>
    </message>
    <message>
        <source>导出 SCORM 课件包</source>
        <translation>Exportar paquete SCORM</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包 (*.zip)</source>
        <translation>Paquetes SCORM 1.2 (*.zip)</translation>
    </message>
    <message>
        <source>导出 JSON</source>
        <translation>Exportar JSON</translation>
    </message>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation>Archivos JSON (*.json)</translation>
    </message>
</context>
<context>
    <name>QStyledItemDelegate</name>
    <message>
        <source>（未命名）</source>
        <translation>(Sin título)</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>线宽（悬停滚轮调整）</source>
        <translation>Grosor (rueda para ajustar)</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Ajustar a la ventana</translation>
    </message>
    <message>
        <source>原始大小（100%）</source>
        <translation>Tamaño real (100 %)</translation>
    </message>
</context>
<context>
    <name>SaveService</name>
    <message>
        <source>写入文件失败：%1</source>
        <translation>No se ha podido escribir el archivo: %1</translation>
    </message>
    <message>
        <source>没有可保存的图片</source>
        <translation>No hay ninguna imagen que guardar</translation>
    </message>
    <message>
        <source>未指定保存目录</source>
        <translation>No se ha indicado ninguna carpeta de destino</translation>
    </message>
    <message>
        <source>无法创建目录：%1</source>
        <translation>No se ha podido crear la carpeta: %1</translation>
    </message>
</context>
<context>
    <name>StepExport</name>
    <message>
        <source>共 %1 步</source>
        <translation>%1 pasos en total</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Consejo</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>zh-CN</source>
        <translation>es</translation>
    </message>
    <message>
        <source>无法生成 PDF 文档</source>
        <translation>No se ha podido crear el documento PDF</translation>
    </message>
    <message>
        <source>无法创建图片目录：%1</source>
        <translation>No se ha podido crear la carpeta de imágenes: %1</translation>
    </message>
    <message>
        <source>无法写入图片：%1</source>
        <translation>No se ha podido escribir la imagen: %1</translation>
    </message>
</context>
<context>
    <name>StepRecordController</name>
    <message>
        <source>录制指南需要监听全局鼠标点击，当前的桌面会话（Wayland）不允许：请在登录界面选择 X11 会话（如「GNOME on Xorg」），然后重试。</source>
        <translation>Para grabar una guía hay que captar los clics en todo el escritorio, y esta sesión (Wayland) no lo permite. Elige una sesión X11 en la pantalla de inicio de sesión (por ejemplo, “GNOME sobre Xorg”) y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>无法创建操作指南目录</source>
        <translation>No se puede crear la carpeta de la guía</translation>
    </message>
    <message>
        <source>选区 %1×%2</source>
        <translation>Selección %1×%2</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Toda la pantalla</translation>
    </message>
    <message>
        <source>无法开始取帧（需要「屏幕录制」权限）</source>
        <translation>No se pueden tomar fotogramas (se necesita el permiso de “Grabación de pantalla”)</translation>
    </message>
    <message>
        <source>无法监听鼠标点击</source>
        <translation>No se pueden captar los clics del ratón</translation>
    </message>
</context>
<context>
    <name>StepTitle</name>
    <message>
        <source>按钮</source>
        <translation>el botón</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>el enlace</translation>
    </message>
    <message>
        <source>下拉菜单</source>
        <translation>el menú desplegable</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>el menú</translation>
    </message>
    <message>
        <source>菜单项</source>
        <translation>el elemento de menú</translation>
    </message>
    <message>
        <source>单选按钮</source>
        <translation>el botón de opción</translation>
    </message>
    <message>
        <source>输入框</source>
        <translation>el campo de texto</translation>
    </message>
    <message>
        <source>标签页</source>
        <translation>la pestaña</translation>
    </message>
    <message>
        <source>列表项</source>
        <translation>el elemento de la lista</translation>
    </message>
    <message>
        <source>按下按键</source>
        <translation>Pulsa una tecla</translation>
    </message>
    <message>
        <source>按下 %1</source>
        <translation>Pulsa %1</translation>
    </message>
    <message>
        <source>在 %1 中按下 %2</source>
        <translation>Pulsa %2 en %1</translation>
    </message>
    <message>
        <source>双击</source>
        <translation>Haz doble clic</translation>
    </message>
    <message>
        <source>在 %1 中双击</source>
        <translation>Haz doble clic en %1</translation>
    </message>
    <message>
        <source>右键点击</source>
        <translation>Haz clic con el botón derecho</translation>
    </message>
    <message>
        <source>在 %1 中右键点击</source>
        <translation>Haz clic con el botón derecho en %1</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Haz clic</translation>
    </message>
    <message>
        <source>在 %1 中点击</source>
        <translation>Haz clic en %1</translation>
    </message>
    <message>
        <source>右键点击「%1」</source>
        <translation>Haz clic con el botón derecho en “%1”</translation>
    </message>
    <message>
        <source>右键点击「%1」%2</source>
        <translation>Haz clic con el botón derecho en %2 “%1”</translation>
    </message>
    <message>
        <source>双击「%1」</source>
        <translation>Haz doble clic en “%1”</translation>
    </message>
    <message>
        <source>双击「%1」%2</source>
        <translation>Haz doble clic en %2 “%1”</translation>
    </message>
    <message>
        <source>点击「%1」</source>
        <translation>Haz clic en “%1”</translation>
    </message>
    <message>
        <source>点击「%1」%2</source>
        <translation>Haz clic en %2 “%1”</translation>
    </message>
    <message>
        <source>如何使用 %1</source>
        <translation>Cómo usar %1</translation>
    </message>
    <message>
        <source>操作指南 %1</source>
        <translation>Guía %1</translation>
    </message>
</context>
<context>
    <name>VideoEditWindow</name>
    <message>
        <source>左上</source>
        <translation>Arriba a la izquierda</translation>
    </message>
    <message>
        <source>上中</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Arriba a la derecha</translation>
    </message>
    <message>
        <source>左中</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>右中</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Abajo a la izquierda</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Abajo a la derecha</translation>
    </message>
</context>
<context>
    <name>WindowChrome</name>
    <message>
        <source>最小化</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>X11FrameSource</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>No se ha concedido el permiso de grabación de pantalla</translation>
    </message>
    <message>
        <source>无法读取屏幕画面</source>
        <translation>No se puede leer la imagen de la pantalla</translation>
    </message>
</context>
<context>
    <name>X11GlobalHotkey</name>
    <message>
        <source>按键组合无效</source>
        <translation>Combinación de teclas no válida</translation>
    </message>
    <message>
        <source>不支持的按键</source>
        <translation>Tecla no admitida</translation>
    </message>
    <message>
        <source>该快捷键已被其它应用占用</source>
        <translation>Otra aplicación ya usa este atajo</translation>
    </message>
    <message>
        <source>注册失败（错误码 %1）</source>
        <translation>Error al registrar el atajo (código de error %1)</translation>
    </message>
</context>
<context>
    <name>X11InputMonitor</name>
    <message>
        <source>无法连接到 X 显示服务器</source>
        <translation>No se puede conectar con el servidor gráfico X</translation>
    </message>
    <message>
        <source>X 显示服务器不支持 XInput2，无法监听输入</source>
        <translation>El servidor gráfico X no admite XInput2; no se puede supervisar la entrada</translation>
    </message>
    <message>
        <source>无法监听输入事件</source>
        <translation>No se pueden supervisar los eventos de entrada</translation>
    </message>
    <message>
        <source>未授予「输入监控」权限</source>
        <translation>No se ha concedido el permiso de “Supervisión de entrada”</translation>
    </message>
</context>
<context>
    <name>X11ScreenCapturer</name>
    <message>
        <source>抓取显示器画面失败</source>
        <translation>No se ha podido capturar la pantalla</translation>
    </message>
    <message>
        <source>没有可抓取的显示器</source>
        <translation>No hay ninguna pantalla que capturar</translation>
    </message>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>No se ha concedido el permiso de grabación de pantalla</translation>
    </message>
    <message>
        <source>抓取屏幕超时</source>
        <translation>Se ha agotado el tiempo de captura de la pantalla</translation>
    </message>
</context>
<context>
    <name>X11ScreenRecorder</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>No se ha concedido el permiso de grabación de pantalla</translation>
    </message>
</context>
<context>
    <name>XdgAutoStart</name>
    <message>
        <source>未知错误</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>贴图</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>剪贴板里没有可贴的内容</source>
        <translation>El portapapeles no contiene nada que fijar</translation>
    </message>
    <message>
        <source>截图失败</source>
        <translation>Error en la captura</translation>
    </message>
    <message>
        <source>屏幕抓取 %1 秒内没有完成，已取消。请再试一次。</source>
        <translation>La captura de la pantalla no terminó en %1 s y se ha cancelado. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Elegir una imagen para editar</translation>
    </message>
    <message>
        <source>打开失败</source>
        <translation>No se puede abrir</translation>
    </message>
    <message>
        <source>无法读取图片：%1</source>
        <translation>No se puede leer la imagen: %1</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Historial de capturas</translation>
    </message>
    <message>
        <source>图像文件已不存在，已从历史中移除这条记录</source>
        <translation>El archivo de imagen ya no existe; la entrada se ha quitado del historial</translation>
    </message>
    <message>
        <source>更新记录</source>
        <translation>actualizar una entrada</translation>
    </message>
    <message>
        <source>新截图</source>
        <translation>nueva captura</translation>
    </message>
    <message>
        <source>截图没有存进历史记录（%1）。请检查磁盘空间和文件夹 %2 的写入权限。</source>
        <translation>La captura no se ha guardado en el historial (%1). Comprueba el espacio libre en disco y que se pueda escribir en la carpeta %2.</translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件中有损坏的文字，已用替换字符读出全部 %n 条记录；原文件另存为 %1。</source>
        <translation>
            <numerusform>El índice del historial de capturas contenía texto dañado; se ha leído con caracteres de sustitución y se ha conservado su %n entrada. El archivo original se ha guardado como %1.</numerusform>
            <numerusform>El índice del historial de capturas contenía texto dañado; se ha leído con caracteres de sustitución y se han conservado sus %n entradas. El archivo original se ha guardado como %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件已损坏，已移到 %1，并从备份恢复了 %n 条记录。</source>
        <translation>
            <numerusform>El índice del historial de capturas estaba dañado y se ha movido a %1; se ha restaurado %n entrada desde la copia de seguridad.</numerusform>
            <numerusform>El índice del historial de capturas estaba dañado y se ha movido a %1; se han restaurado %n entradas desde la copia de seguridad.</numerusform>
        </translation>
    </message>
    <message>
        <source>截图历史的索引文件已损坏，已移到 %1；没有可用的备份。</source>
        <translation>El índice del historial de capturas estaba dañado y se ha movido a %1; no había ninguna copia de seguridad utilizable.</translation>
    </message>
    <message numerus="yes">
        <source>另找回了 %n 张截图。</source>
        <translation>
            <numerusform>Se ha encontrado %n captura más y se ha devuelto al historial.</numerusform>
            <numerusform>Se han encontrado %n capturas más y se han devuelto al historial.</numerusform>
        </translation>
    </message>
    <message>
        <source>该历史记录的图像文件缺失</source>
        <translation>Falta el archivo de imagen de esta entrada del historial</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Guardar captura</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg)</source>
        <translation>Imágenes (*.png *.jpg)</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Guardada</translation>
    </message>
    <message>
        <source>录屏失败</source>
        <translation>Error en la grabación</translation>
    </message>
    <message>
        <source>录屏权限</source>
        <translation>Permiso de grabación</translation>
    </message>
    <message>
        <source>录像</source>
        <translation>grabación</translation>
    </message>
    <message>
        <source>摄像头不可用</source>
        <translation>Cámara no disponible</translation>
    </message>
    <message>
        <source>没有麦克风权限</source>
        <translation>Sin acceso al micrófono</translation>
    </message>
    <message>
        <source>没有摄像头权限</source>
        <translation>Sin acceso a la cámara</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel，然后重新开始录制</source>
        <translation>Permite el acceso a Kivrel en Ajustes del sistema › Privacidad y seguridad › Micrófono y vuelve a iniciar la grabación</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 摄像头 里允许 Kivrel，然后重新开始录制</source>
        <translation>Permite el acceso a Kivrel en Ajustes del sistema › Privacidad y seguridad › Cámara y vuelve a iniciar la grabación</translation>
    </message>
    <message>
        <source>没有获得权限</source>
        <translation>Permiso no concedido</translation>
    </message>
    <message>
        <source>可以在系统设置 › 隐私与安全性 里稍后再开启</source>
        <translation>Puedes activarlo más tarde en Ajustes del sistema › Privacidad y seguridad</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Grabar una guía</translation>
    </message>
    <message>
        <source>请先结束当前的截图或录屏。</source>
        <translation>Termina primero la captura o la grabación actual.</translation>
    </message>
    <message>
        <source>操作指南已保存，可在托盘「最近的指南」里打开。</source>
        <translation>Guía guardada. Ábrela desde “Guías recientes” en el menú de la bandeja del sistema.</translation>
    </message>
    <message>
        <source>操作指南没有保存（%1）：%2</source>
        <translation>La guía no se ha guardado (%1): %2</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Exportación terminada</translation>
    </message>
    <message>
        <source>无法打开录像</source>
        <translation>No se puede abrir la grabación</translation>
    </message>
    <message>
        <source>打开录像</source>
        <translation>Abrir grabación</translation>
    </message>
    <message>
        <source>Kivrel 录制 / 视频 (*.kivrel *.mp4 *.mov)</source>
        <translation>Grabación de Kivrel / vídeo (*.kivrel *.mp4 *.mov)</translation>
    </message>
    <message>
        <source>没有这个文件：%1</source>
        <translation>No existe el archivo: %1</translation>
    </message>
    <message>
        <source>录像未保存</source>
        <translation>Grabación no guardada</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Grabación de pantalla</translation>
    </message>
    <message>
        <source>这不是一个文件：%1</source>
        <translation>No es un archivo: %1</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Guía</translation>
    </message>
    <message>
        <source>无法打开操作指南：%1</source>
        <translation>No se pudo abrir la guía: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudLinks</name>
    <message>
        <source>分享链接已被下架</source>
        <translation>Enlace compartido retirado</translation>
    </message>
    <message>
        <source>「%1」未通过自动安全检查，链接已失效。</source>
        <translation>«%1» no superó la comprobación automática de seguridad; su enlace ya no funciona.</translation>
    </message>
    <message>
        <source>%1 个文件未通过自动安全检查，链接已失效。</source>
        <translation>%1 archivos no superaron la comprobación automática de seguridad; sus enlaces ya no funcionan.</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>No se pudo cambiar el enlace</translation>
    </message>
    <message>
        <source>链接已更新</source>
        <translation>Enlace actualizado</translation>
    </message>
    <message>
        <source> · 已设置密码</source>
        <translation> · con contraseña</translation>
    </message>
    <message>
        <source> · 无密码</source>
        <translation> · sin contraseña</translation>
    </message>
    <message>
        <source>操作失败</source>
        <translation>La operación falló</translation>
    </message>
    <message>
        <source>链接已失效</source>
        <translation>Enlace desactivado</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Los visitantes ya no podrán abrirlo; el archivo sigue en la nube</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>No se pudo eliminar</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Eliminado de la nube</translation>
    </message>
    <message>
        <source>链接已失效，本机历史记录仍保留</source>
        <translation>El enlace ya no funciona; el historial local conserva el registro</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>No se pudo renombrar</translation>
    </message>
    <message>
        <source>已重命名</source>
        <translation>Renombrado</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudUploads</name>
    <message>
        <source>分享失败</source>
        <translation>Error al compartir</translation>
    </message>
    <message>
        <source>正在上传…</source>
        <translation>Subiendo…</translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>Subida completada</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>Error al subir</translation>
    </message>
    <message>
        <source>Kivrel · 上传完成</source>
        <translation>Kivrel · Subida completada</translation>
    </message>
    <message>
        <source>Kivrel · 正在上传 %1%</source>
        <translation>Kivrel · Subiendo %1%</translation>
    </message>
    <message>
        <source>Kivrel 录屏 %1.%2</source>
        <translation>Grabación de Kivrel %1.%2</translation>
    </message>
    <message>
        <source>%1 个文件上传完成</source>
        <translation>Archivos subidos: %1</translation>
    </message>
    <message>
        <source>%1 条链接已复制</source>
        <translation>Enlaces copiados: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::FileErrors</name>
    <message>
        <source>写入失败</source>
        <translation>Error de escritura</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘没有可用空间了</source>
        <translation>El disco está lleno: el disco que contiene %1 no tiene espacio libre</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘至少需要 %2 可用空间</source>
        <translation>El disco está lleno: el disco que contiene %1 necesita al menos %2 libres</translation>
    </message>
</context>
<context>
    <name>kivrel::MenuWindow</name>
    <message>
        <source>没有系统托盘时，从这里使用 Kivrel</source>
        <translation>No hay bandeja del sistema: usa Kivrel desde esta ventana</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordController</name>
    <message>
        <source>录屏不可用：无法加载录制组件</source>
        <translation>La grabación de pantalla no está disponible: no se puede cargar el componente de grabación</translation>
    </message>
    <message>
        <source>无法创建录制文件夹：%1</source>
        <translation>No se puede crear la carpeta de grabación: %1</translation>
    </message>
    <message>
        <source>摄像头无法录制：%1</source>
        <translation>La cámara no puede grabar: %1</translation>
    </message>
    <message>
        <source>未授予输入监控权限：本次录制不会记录鼠标 / 按键。可在 系统设置 › 隐私与安全性 › 输入监控 里允许 Kivrel 后重新录制。</source>
        <translation>La supervisión de entrada no está permitida: esta grabación no registrará el ratón ni las teclas. Permite el acceso a Kivrel en Ajustes del sistema › Privacidad y seguridad › Supervisión de entrada y vuelve a grabar.</translation>
    </message>
    <message>
        <source>录制没有开始：录制组件没有响应</source>
        <translation>La grabación no ha empezado: el componente de grabación no responde</translation>
    </message>
    <message>
        <source>未获得麦克风权限：请在 系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel</source>
        <translation>Sin acceso al micrófono: permite el acceso a Kivrel en Ajustes del sistema › Privacidad y seguridad › Micrófono</translation>
    </message>
    <message>
        <source>录制失败</source>
        <translation>Error en la grabación</translation>
    </message>
    <message>
        <source>片段拼接失败：%1</source>
        <translation>No se han podido unir las partes grabadas: %1</translation>
    </message>
    <message>
        <source>保存 GIF</source>
        <translation>Guardar GIF</translation>
    </message>
    <message>
        <source>保存录像</source>
        <translation>Guardar grabación</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>Animación GIF (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>Vídeo MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>No se ha podido escribir: %1</translation>
    </message>
    <message>
        <source>正在合成 GIF…</source>
        <translation>Creando el GIF…</translation>
    </message>
    <message>
        <source>GIF 合成失败：%1</source>
        <translation>No se ha podido crear el GIF: %1</translation>
    </message>
    <message>
        <source>%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。</source>
        <translation>%1 está lleno, así que la grabación no se guardó (sigue intacta). Elige otra ubicación.</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordingRecovery</name>
    <message numerus="yes">
        <source>已找回 %n 段中断的录制（最后一段中断于 %1），可在历史记录中打开。</source>
        <translation>
            <numerusform>Se recuperó %n grabación interrumpida el %1; está en el historial.</numerusform>
            <numerusform>Se recuperaron %n grabaciones interrumpidas (la última el %1); están en el historial.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::WatermarkShape</name>
    <message>
        <source>平铺</source>
        <translation>Repetido</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>Abajo a la derecha</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>Abajo a la izquierda</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>Arriba a la derecha</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>Arriba a la izquierda</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Arriba en el centro</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Abajo en el centro</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>年月日</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>时分秒</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>12时</source>
        <translation>Hora (12 h)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Segundo</translation>
    </message>
    <message>
        <source>上午/下午</source>
        <translation>a. m./p. m.</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::OcrService</name>
    <message>
        <source>找不到 OCR 模型（运行 scripts/fetch_ocr_models.sh 下载到 models/ocr/）</source>
        <translation>No se encuentran los modelos de OCR (ejecuta scripts/fetch_ocr_models.sh para descargarlos en models/ocr/)</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>No se han podido cargar los modelos de OCR: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败</source>
        <translation>Error al cargar los modelos de OCR</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::PpOcrEngine</name>
    <message>
        <source>缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）</source>
        <translation>Falta el archivo del modelo de OCR: %1 (ejecuta scripts/fetch_ocr_models.sh)</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>No se puede leer %1</translation>
    </message>
    <message>
        <source>rec 字典为空：%1</source>
        <translation>El diccionario de reconocimiento está vacío: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>No se han podido cargar los modelos de OCR: %1</translation>
    </message>
    <message>
        <source>引擎未就绪</source>
        <translation>El motor de reconocimiento de texto no está listo</translation>
    </message>
    <message>
        <source>图像太小</source>
        <translation>La imagen es demasiado pequeña</translation>
    </message>
    <message>
        <source>无法读取图像</source>
        <translation>No se puede leer la imagen</translation>
    </message>
    <message>
        <source>det 没有输出</source>
        <translation>La detección de texto no ha dado ningún resultado</translation>
    </message>
    <message>
        <source>det 输出形状异常</source>
        <translation>La salida de la detección de texto tiene una forma inesperada</translation>
    </message>
    <message>
        <source>det 输出尺寸小于输入</source>
        <translation>La salida de la detección de texto es más pequeña que su entrada</translation>
    </message>
    <message>
        <source>det 推理失败：%1</source>
        <translation>Error en la detección de texto: %1</translation>
    </message>
    <message>
        <source>rec 没有输出</source>
        <translation>El reconocimiento de texto no ha dado ningún resultado</translation>
    </message>
    <message>
        <source>rec 输出形状异常</source>
        <translation>La salida del reconocimiento de texto tiene una forma inesperada</translation>
    </message>
    <message>
        <source>rec 输出为空</source>
        <translation>La salida del reconocimiento de texto está vacía</translation>
    </message>
    <message>
        <source>rec 推理失败：%1</source>
        <translation>Error en el reconocimiento de texto: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::AttributeBar</name>
    <message>
        <source>箭头</source>
        <translation>Flecha</translation>
    </message>
    <message>
        <source>楔形</source>
        <translation>Cuña</translation>
    </message>
    <message>
        <source>空心</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Doble</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>A mano alzada</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>Área</translation>
    </message>
    <message>
        <source>智能整行：划过文字自动标记整行（需要文字识别）</source>
        <translation>Líneas automáticas: al marcar sobre un texto se resaltan líneas enteras (necesita el reconocimiento de texto)</translation>
    </message>
    <message>
        <source>智能整行</source>
        <translation>Líneas auto</translation>
    </message>
    <message>
        <source>点击或拖动，擦除碰到的标注</source>
        <translation>Haz clic o arrastra para borrar las anotaciones que toques</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Desenfoque</translation>
    </message>
    <message>
        <source>模糊强度</source>
        <translation>Intensidad del desenfoque</translation>
    </message>
    <message>
        <source>马赛克块大小</source>
        <translation>Tamaño de bloque del mosaico</translation>
    </message>
    <message>
        <source>只删主体，保留框内的背景</source>
        <translation>Quitar solo el objeto y conservar el fondo del recuadro</translation>
    </message>
    <message>
        <source>整个框都补掉</source>
        <translation>Rellenar todo el recuadro</translation>
    </message>
    <message>
        <source>淡</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>深</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Redondeado</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectángulo</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Elipse</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>Grosor</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Tamaño de letra</translation>
    </message>
    <message>
        <source>1 2 3</source>
        <translation>1 2 3</translation>
    </message>
    <message>
        <source>A B C</source>
        <translation>A B C</translation>
    </message>
    <message>
        <source>a b c</source>
        <translation>a b c</translation>
    </message>
    <message>
        <source>一 二 三</source>
        <translation>一 二 三</translation>
    </message>
    <message>
        <source>I II III</source>
        <translation>I II III</translation>
    </message>
    <message>
        <source>i ii iii</source>
        <translation>i ii iii</translation>
    </message>
    <message>
        <source>序号：改了之后，后面的序号自动顺延（没选中序号时 = 下一个要放的序号）</source>
        <translation>Número: al cambiarlo, los números siguientes se desplazan (sin ningún número seleccionado, es el siguiente que se coloca)</translation>
    </message>
    <message>
        <source>在画面上滚轮调整放大倍数</source>
        <translation>Usa la rueda sobre la imagen para cambiar el aumento</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>更多颜色</source>
        <translation>Más colores</translation>
    </message>
    <message>
        <source>当前颜色</source>
        <translation>Color actual</translation>
    </message>
    <message>
        <source>更多颜色 / 我的颜色</source>
        <translation>Más colores / Mis colores</translation>
    </message>
    <message>
        <source>水印文字，点右侧时钟插入时间</source>
        <translation>Texto de la marca de agua; haz clic en el reloj para insertar la hora</translation>
    </message>
    <message>
        <source>插入时间</source>
        <translation>Insertar hora</translation>
    </message>
    <message>
        <source>水印排布方式</source>
        <translation>Disposición de la marca de agua</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>水印文字</source>
        <translation>Texto de la marca de agua</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BackgroundPanel</name>
    <message>
        <source>背景</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>这个比例会让画布超出可以输出的大小（每边最多 65535 像素），没有应用。</source>
        <translation>Esta proporción haría el lienzo mayor de lo que se puede exportar (65.535 píxeles por lado como máximo), así que no se ha aplicado.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>不使用背景</source>
        <translation>Sin fondo</translation>
    </message>
    <message>
        <source>纯色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Degradado</translation>
    </message>
    <message>
        <source>生成的渐变背景</source>
        <translation>Un fondo degradado generado</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>使用照片作背景</source>
        <translation>Usar una foto como fondo</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Difuso</translation>
    </message>
    <message>
        <source>模糊当前图片作背景</source>
        <translation>Usar la propia imagen, desenfocada, como fondo</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Proporción</translation>
    </message>
    <message>
        <source>重置全部</source>
        <translation>Restablecer todo</translation>
    </message>
    <message>
        <source>未使用背景。下方的内边距 / 圆角 / 阴影仍可调整。</source>
        <translation>Sin fondo. El margen, las esquinas y la sombra de abajo se pueden seguir ajustando.</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>风格</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>配色</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>图片主色</source>
        <translation>Colores de la imagen</translation>
    </message>
    <message>
        <source>随机配色</source>
        <translation>Paleta aleatoria</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>种子  %1</source>
        <translation>Semilla  %1</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Aleatorio</translation>
    </message>
    <message>
        <source>照片</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>上传照片</source>
        <translation>Subir foto</translation>
    </message>
    <message>
        <source>已选择照片 · 点击更换</source>
        <translation>Foto elegida · haz clic para cambiarla</translation>
    </message>
    <message>
        <source>模糊程度</source>
        <translation>Intensidad del desenfoque</translation>
    </message>
    <message>
        <source>轻度</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>Intenso</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>内边距</source>
        <translation>Margen interior</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Esquinas</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>选择背景照片</source>
        <translation>Elegir una foto de fondo</translation>
    </message>
    <message>
        <source>选择模糊背景图片</source>
        <translation>Elegir una imagen para desenfocar</translation>
    </message>
    <message>
        <source>无背景</source>
        <translation>Sin fondo</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>Margen</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Más ajustes</translation>
    </message>
    <message>
        <source>自己</source>
        <translation>Ella misma</translation>
    </message>
    <message>
        <source>用这张图自己（模糊后）当背景</source>
        <translation>Usar esta misma imagen (desenfocada) como fondo</translation>
    </message>
    <message>
        <source>系统壁纸</source>
        <translation>Fondo de escritorio</translation>
    </message>
    <message>
        <source>把当前桌面壁纸作为背景</source>
        <translation>Usar el fondo de escritorio actual como fondo</translation>
    </message>
    <message>
        <source>我的照片</source>
        <translation>Mi foto</translation>
    </message>
    <message>
        <source>点击更换照片</source>
        <translation>Haz clic para cambiar la foto</translation>
    </message>
    <message>
        <source>选择一张自己的照片作为背景</source>
        <translation>Elige una foto tuya como fondo</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>An</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Al</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BusyCard</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copiada</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copiar enlace</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>Establecer contraseña</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::CaptureOverlay</name>
    <message>
        <source>此功能尚未开放</source>
        <translation>Todavía no disponible en esta versión</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Esta versión no incluye el reconocimiento de texto</translation>
    </message>
    <message>
        <source>%1 收在这里，点箭头展开，还可自行配置</source>
        <translation>%1 están guardados aquí: haz clic en la flecha para desplegarlos o configura tú mismo la barra</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>请先框选要拼接的区域</source>
        <translation>Selecciona primero el área que quieres unir</translation>
    </message>
    <message>
        <source>选区太小，长截图需要一块足够大的区域</source>
        <translation>La selección es demasiado pequeña: una captura con desplazamiento necesita un área mayor</translation>
    </message>
    <message>
        <source>没有拼出内容：滚动页面后再试</source>
        <translation>No se ha unido nada: desplaza la página y vuelve a intentarlo</translation>
    </message>
    <message>
        <source>请先拖拽选定识别区域</source>
        <translation>Arrastra primero para seleccionar el área que quieres reconocer</translation>
    </message>
    <message>
        <source>正在识别...</source>
        <translation>Reconociendo...</translation>
    </message>
    <message>
        <source>文字识别失败，请重试</source>
        <translation>Error en el reconocimiento de texto. Vuelve a intentarlo</translation>
    </message>
    <message>
        <source>未识别到文字，请重试</source>
        <translation>No se ha reconocido ningún texto. Vuelve a intentarlo</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Texto seleccionado copiado</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Todo el texto copiado</translation>
    </message>
    <message>
        <source>Shift 切换 · C 复制</source>
        <translation>Shift modo · C copia</translation>
    </message>
    <message>
        <source>文字太长，只保留前 %1 个字符</source>
        <translation>Texto demasiado largo: solo se conservan los primeros %1 caracteres</translation>
    </message>
    <message>
        <source>Shift + 拖拽</source>
        <translation>Shift + arrastrar</translation>
    </message>
    <message>
        <source>滚轮</source>
        <translation>Rueda</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Arrastrar</translation>
    </message>
    <message>
        <source>Shift + 滚轮</source>
        <translation>Shift + rueda</translation>
    </message>
    <message>
        <source>调整粗细</source>
        <translation>Cambiar el grosor</translation>
    </message>
    <message>
        <source>保持正方形</source>
        <translation>Mantener cuadrado</translation>
    </message>
    <message>
        <source>保持正圆</source>
        <translation>Mantener círculo</translation>
    </message>
    <message>
        <source>起点到光标画直线</source>
        <translation>Línea recta desde el inicio hasta el cursor</translation>
    </message>
    <message>
        <source>框选范围，整块高亮</source>
        <translation>Resaltar todo el recuadro</translation>
    </message>
    <message>
        <source>点击 / 拖动</source>
        <translation>Clic / arrastrar</translation>
    </message>
    <message>
        <source>擦除碰到的标注</source>
        <translation>Borrar las anotaciones que se toquen</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Haz clic</translation>
    </message>
    <message>
        <source>添加序号</source>
        <translation>Añadir un número</translation>
    </message>
    <message>
        <source>给选中的序号输入文字</source>
        <translation>Escribir el texto del número seleccionado</translation>
    </message>
    <message>
        <source>调整字号</source>
        <translation>Cambiar el tamaño de letra</translation>
    </message>
    <message>
        <source>框选要打码的区域</source>
        <translation>Enmarcar el área que quieres ocultar</translation>
    </message>
    <message>
        <source>调整马赛克 / 模糊强度</source>
        <translation>Cambiar la intensidad del mosaico / desenfoque</translation>
    </message>
    <message>
        <source>框选</source>
        <translation>Enmarcar</translation>
    </message>
    <message>
        <source>用周围背景覆盖遮住内容</source>
        <translation>Cubrir el contenido con el fondo de alrededor</translation>
    </message>
    <message>
        <source>框选高亮区域，周围压暗</source>
        <translation>Enmarcar el área que quieres resaltar; el resto se oscurece</translation>
    </message>
    <message>
        <source>正方形 / 正圆</source>
        <translation>Cuadrado / círculo</translation>
    </message>
    <message>
        <source>输入文字</source>
        <translation>Escribir texto</translation>
    </message>
    <message>
        <source>在属性栏输入后立即出现水印</source>
        <translation>La marca de agua aparece mientras escribes en la barra de propiedades</translation>
    </message>
    <message>
        <source>点击时间块</source>
        <translation>Clic en un bloque de hora</translation>
    </message>
    <message>
        <source>插入当前时间（退格整块删除）</source>
        <translation>Insertar la hora actual (Retroceso borra todo el bloque)</translation>
    </message>
    <message>
        <source>调整透明度</source>
        <translation>Cambiar la opacidad</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Cambiar el tamaño</translation>
    </message>
    <message>
        <source>框选要放大的区域</source>
        <translation>Enmarcar el área que quieres ampliar</translation>
    </message>
    <message>
        <source>调整放大倍数</source>
        <translation>Cambiar el aumento</translation>
    </message>
    <message>
        <source>添加文字</source>
        <translation>Añadir texto</translation>
    </message>
    <message>
        <source>取消截图</source>
        <translation>Cancelar la captura</translation>
    </message>
    <message>
        <source>快速复制</source>
        <translation>Copia rápida</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Seleccionar toda la pantalla</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Copiar la selección</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Guardar captura</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>上一个历史截图</source>
        <translation>Captura anterior del historial</translation>
    </message>
    <message>
        <source>下一个历史截图</source>
        <translation>Captura siguiente del historial</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Grabación rápida</translation>
    </message>
    <message>
        <source>光标 / 点击 / 按键录进画面，录完弹出保存框</source>
        <translation>El cursor, los clics y las teclas se graban en el vídeo; al terminar se abre el cuadro para guardar</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Grabar GIF</translation>
    </message>
    <message>
        <source>同上，录完自动转成动图</source>
        <translation>Igual que arriba, pero se convierte en GIF animado al final</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Grabar y editar</translation>
    </message>
    <message>
        <source>光标 / 按键不烧录进画面，录完进编辑页加特效</source>
        <translation>El cursor y las teclas se guardan por separado; añade efectos en el editor después</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>调整录制范围</source>
        <translation>Ajustar el área grabada</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Detener la grabación</translation>
    </message>
    <message>
        <source>取消录屏</source>
        <translation>Cancelar la grabación</translation>
    </message>
    <message>
        <source>拖拽文字</source>
        <translation>Arrastrar sobre el texto</translation>
    </message>
    <message>
        <source>像文本一样选中（可跨行）</source>
        <translation>Seleccionar como texto (varias líneas)</translation>
    </message>
    <message>
        <source>点击文字</source>
        <translation>Clic en el texto</translation>
    </message>
    <message>
        <source>选中整行（Ctrl / Shift 多选）</source>
        <translation>Seleccionar toda la línea (Ctrl / Shift para añadir más)</translation>
    </message>
    <message>
        <source>复制所选文字（没选 = 全部）</source>
        <translation>Copiar el texto seleccionado (sin selección = todo)</translation>
    </message>
    <message>
        <source>关闭文字识别</source>
        <translation>Cerrar el reconocimiento de texto</translation>
    </message>
    <message>
        <source>滚动页面开始拼接</source>
        <translation>Desplaza la página para empezar a unir</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorAlphaBar</name>
    <message>
        <source>透明度</source>
        <translation>Opacidad</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorBoard</name>
    <message>
        <source>十六进制颜色值（例如 F93442）</source>
        <translation>Valor hexadecimal del color (por ejemplo, F93442)</translation>
    </message>
    <message>
        <source>色板</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>恢复成默认的 10 个预设色（自己加的、删掉的、排过序的都还原）</source>
        <translation>Restaurar los 10 colores predefinidos (deshace los colores añadidos, quitados o reordenados)</translation>
    </message>
    <message>
        <source>色板是空的：点 ＋ 加入当前颜色，或点「重置」恢复默认。按住色块拖动可以调整顺序</source>
        <translation>La paleta está vacía: haz clic en + para añadir el color actual o en “Restablecer” para recuperar los predefinidos. Arrastra un color para cambiar su orden</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorChipRow</name>
    <message>
        <source>把当前颜色加进色板</source>
        <translation>Añadir el color actual a la paleta</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorPreview</name>
    <message>
        <source>左：原来的颜色&#x3000;右：现在的颜色</source>
        <translation>Izquierda: color original   Derecha: color nuevo</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditCanvas</name>
    <message>
        <source>裁切区域无效</source>
        <translation>El área de recorte no es válida</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Recortada</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Esta versión no incluye el reconocimiento de texto</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditHomeWindow</name>
    <message>
        <source>图片编辑</source>
        <translation>Editor de imágenes</translation>
    </message>
    <message>
        <source>选一张图片开始：加背景、裁剪、拼接、标注，一次完成。</source>
        <translation>Elige una imagen para empezar: añade un fondo, recorta, une y anota, todo en el mismo sitio.</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Elegir imagen</translation>
    </message>
    <message>
        <source>从剪贴板打开</source>
        <translation>Abrir desde el portapapeles</translation>
    </message>
    <message>
        <source>最近的截图</source>
        <translation>Capturas recientes</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>Ver todo</translation>
    </message>
    <message>
        <source>还没有截图历史。截一张图，它就会出现在这里。</source>
        <translation>Todavía no hay historial de capturas. Haz una captura y aparecerá aquí.</translation>
    </message>
    <message>
        <source>查看全部（%1）</source>
        <translation>Ver todo (%1)</translation>
    </message>
    <message>
        <source>%1（图像缺失）</source>
        <translation>%1 (falta la imagen)</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Elegir una imagen para editar</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>No hay ninguna imagen en el portapapeles</translation>
    </message>
    <message>
        <source>删除这条历史</source>
        <translation>Eliminar esta entrada</translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="vanished">Eliminar</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Eliminar del historial</translation>
    </message>
    <message>
        <source>删除这张截图吗？此操作无法撤销。</source>
        <translation type="vanished">¿Eliminar esta captura? Esta acción no se puede deshacer.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditWindow</name>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Recortar</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>Unir</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor de imágenes</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Mostrar barra lateral</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Ocultar barra lateral</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Combinar</translation>
    </message>
    <message>
        <source>留在拼接</source>
        <translation>Seguir en Unir</translation>
    </message>
    <message>
        <source>先合并成一张图片</source>
        <translation>Combinar primero en una imagen</translation>
    </message>
    <message>
        <source>裁剪和旋转要先把拼接的图片合并成一张图片，图片之间的空隙会变成透明。合并后就不能再单独调整每张图的位置和大小了。</source>
        <translation>Para recortar y girar, las imágenes unidas deben combinarse primero en una sola; los huecos entre ellas se vuelven transparentes. Después de combinarlas, ya no se puede mover ni cambiar el tamaño de cada imagen por separado.</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Ajustar a la ventana</translation>
    </message>
    <message>
        <source>标注数据已损坏，只打开了图片</source>
        <translation>Las anotaciones están dañadas; solo se ha abierto la imagen</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Importar imágenes</translation>
    </message>
    <message>
        <source>没有可以输出的图片</source>
        <translation>No hay ninguna imagen que exportar</translation>
    </message>
    <message>
        <source>图片太大，无法输出：请缩小拼接的图片或裁剪后再试</source>
        <translation>La imagen es demasiado grande para exportarla: reduce las imágenes unidas o recórtala y vuelve a intentarlo</translation>
    </message>
    <message>
        <source>图片渲染失败，没有输出</source>
        <translation>No se ha podido generar la imagen; no se ha exportado nada</translation>
    </message>
    <message>
        <source>自由</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Anotar</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>选择一个工具后，在这里调整它的样式。</source>
        <translation>Elige una herramienta para ajustar su estilo aquí.</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Proporción</translation>
    </message>
    <message>
        <source>旋转与翻转</source>
        <translation>Girar y voltear</translation>
    </message>
    <message>
        <source>向左旋转 90°</source>
        <translation>Girar 90° a la izquierda</translation>
    </message>
    <message>
        <source>旋转图片</source>
        <translation>Girar imagen</translation>
    </message>
    <message>
        <source>旋转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>Al girar, el fondo y las anotaciones se combinan primero con la imagen y después ya no se pueden editar. ¿Continuar?</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Voltear horizontalmente</translation>
    </message>
    <message>
        <source>镜像翻转</source>
        <translation>Imagen en espejo</translation>
    </message>
    <message>
        <source>翻转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>Al voltear, el fondo y las anotaciones se combinan primero con la imagen y después ya no se pueden editar. ¿Continuar?</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Elegir captura</translation>
    </message>
    <message>
        <source>已插入 %1 张</source>
        <translation>Imágenes insertadas: %1</translation>
    </message>
    <message>
        <source>自动吸附</source>
        <translation>Ajuste automático</translation>
    </message>
    <message>
        <source>拼合</source>
        <translation>Combinar</translation>
    </message>
    <message>
        <source>拖入图片或点上面的按钮添加；拖动图片移动位置，拖四角缩放，点右上角 × 删除。</source>
        <translation>Suelta imágenes aquí o usa los botones de arriba; arrastra una imagen para moverla, arrastra sus esquinas para cambiar su tamaño y haz clic en la × de arriba a la derecha para quitarla.</translation>
    </message>
    <message>
        <source>图片可以随时回到这里继续调整位置和大小，标注不会跟着动。裁剪和旋转前要先点「拼合」合成一张图片，空隙会变成透明。</source>
        <translation>Puedes volver aquí en cualquier momento para mover las imágenes y cambiar su tamaño; las anotaciones no se mueven con ellas. Antes de recortar o girar, haz clic en “Combinar” para obtener una sola imagen; los huecos se vuelven transparentes.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EyedropperButton</name>
    <message>
        <source>取色：点一下，再点画面上任意位置吸取颜色（Esc 取消）</source>
        <translation>Cuentagotas: haz clic aquí y luego en cualquier punto de la pantalla para tomar su color (Esc para cancelar)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::FeedbackDialog</name>
    <message>
        <source>发送反馈</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>告诉我们哪里不对，或者你想要什么。留下邮箱的话，我们会直接回复你。</source>
        <translation>Cuéntanos qué falla o qué te gustaría. Si dejas tu correo, te responderemos directamente.</translation>
    </message>
    <message>
        <source>出了问题</source>
        <translation>Algo falla</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>Sugerencia</translation>
    </message>
    <message>
        <source>其它咨询</source>
        <translation>Otra consulta</translation>
    </message>
    <message>
        <source>发生了什么？你期望的是什么？复现步骤越具体越好。</source>
        <translation>¿Qué pasó? ¿Qué esperabas? Cuanto más concretos sean los pasos para reproducirlo, mejor.</translation>
    </message>
    <message>
        <source>联系邮箱（可选，用于回复你）</source>
        <translation>Correo de contacto (opcional, para responderte)</translation>
    </message>
    <message>
        <source>添加截图…</source>
        <translation>Añadir capturas…</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图</source>
        <translation>Pegar imagen del portapapeles</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Elegir capturas</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</translation>
    </message>
    <message>
        <source>附带环境信息</source>
        <translation>Incluir datos del entorno</translation>
    </message>
    <message>
        <source>附带最近的运行日志（最多 500 KB）</source>
        <translation>Incluir el registro reciente (hasta 500 KB)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>最多添加 %1 张截图。</source>
        <translation>Puedes añadir como máximo %1 capturas.</translation>
    </message>
    <message>
        <source>这张图读不出来：%1</source>
        <translation>No se puede leer esta imagen: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片。</source>
        <translation>No hay ninguna imagen en el portapapeles.</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>请多写几个字，让我们知道发生了什么。</source>
        <translation>Escribe un poco más para que sepamos qué pasó.</translation>
    </message>
    <message>
        <source>邮箱格式不对（可以留空）。</source>
        <translation>El correo no es válido (puedes dejarlo vacío).</translation>
    </message>
    <message>
        <source>反馈服务暂时不可用。</source>
        <translation>El servicio de comentarios no está disponible ahora.</translation>
    </message>
    <message>
        <source>网络出错了，内容还在，可以再试一次。</source>
        <translation>Error de red. Tu texto sigue aquí; puedes volver a intentarlo.</translation>
    </message>
    <message>
        <source>最近发得有点频繁，请稍后再试（内容还在）。</source>
        <translation>Has enviado varios hace poco. Inténtalo más tarde (tu texto sigue aquí).</translation>
    </message>
    <message>
        <source>发送失败（%1），内容还在，可以再试一次，或发邮件到 %2。</source>
        <translation>No se pudo enviar (%1). Tu texto sigue aquí; vuelve a intentarlo o escribe a %2.</translation>
    </message>
    <message>
        <source>已收到，谢谢！反馈编号 %1。</source>
        <translation>¡Recibido, gracias! Número de comentario %1.</translation>
    </message>
    <message>
        <source>
有 %1 个附件没传上去，文字内容已完整收到。</source>
        <translation>
%1 adjunto(s) no se subieron; tu texto llegó completo.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Listo</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryUploadsCard</name>
    <message>
        <source>分享记录 · %1</source>
        <translation>Enlaces compartidos · %1</translation>
    </message>
    <message>
        <source>收起更早的记录</source>
        <translation>Ocultar enlaces anteriores</translation>
    </message>
    <message>
        <source>显示更早的 %1 条</source>
        <translation>Mostrar %1 anteriores</translation>
    </message>
    <message>
        <source>已封禁</source>
        <translation>Bloqueado</translation>
    </message>
    <message>
        <source>复核中</source>
        <translation>En revisión</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Eliminado de la nube</translation>
    </message>
    <message>
        <source>已作废</source>
        <translation>Revocado</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Caducado</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>点击复制链接</source>
        <translation>Haz clic para copiar el enlace</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Sin caducidad</translation>
    </message>
    <message>
        <source>%1 过期</source>
        <translation>caducó %1</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>caduca %1</translation>
    </message>
    <message>
        <source>有密码</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>被举报</source>
        <translation>Denunciado</translation>
    </message>
    <message>
        <source>重命名云端文件…</source>
        <translation>Cambiar nombre del archivo en la nube…</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copiar enlace</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>Más</translation>
    </message>
    <message>
        <source>已复制 ✓</source>
        <translation>Copiado ✓</translation>
    </message>
    <message>
        <source>重命名云端文件</source>
        <translation>Cambiar nombre del archivo en la nube</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <source>链接设置…</source>
        <translation>Ajustes del enlace…</translation>
    </message>
    <message>
        <source>作废链接…</source>
        <translation>Revocar enlace…</translation>
    </message>
    <message>
        <source>作废链接</source>
        <translation>Revocar enlace</translation>
    </message>
    <message>
        <source>作废这条链接？访客将无法再打开，云端文件仍保留。</source>
        <translation>¿Revocar este enlace? Los visitantes ya no podrán abrirlo; el archivo se queda en la nube.</translation>
    </message>
    <message>
        <source>作废</source>
        <translation>Revocar</translation>
    </message>
    <message>
        <source>从云端删除…</source>
        <translation>Eliminar de la nube…</translation>
    </message>
    <message>
        <source>从云端删除</source>
        <translation>Eliminar de la nube</translation>
    </message>
    <message>
        <source>从云端删除这个文件？链接会立即失效，本机历史记录仍保留。</source>
        <translation>¿Eliminar este archivo de la nube? El enlace deja de funcionar de inmediato; la entrada del historial en este equipo se conserva.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Quitar entrada</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryWindow</name>
    <message>
        <source>截图历史</source>
        <translation>Historial de capturas</translation>
    </message>
    <message>
        <source>显示侧栏</source>
        <translation>Mostrar barra lateral</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>缩略图大小</source>
        <translation>Tamaño de las miniaturas</translation>
    </message>
    <message>
        <source>排列方式</source>
        <translation>Disposición</translation>
    </message>
    <message>
        <source>最新在前</source>
        <translation>Más recientes primero</translation>
    </message>
    <message>
        <source>搜索：文字、#标签、app:应用</source>
        <translation>Buscar: texto, #etiqueta, app:nombre</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Cuadrícula</translation>
    </message>
    <message>
        <source>等高行</source>
        <translation>Filas</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>最早在前</source>
        <translation>Más antiguos primero</translation>
    </message>
    <message>
        <source>占用 %1</source>
        <translation>En uso: %1</translation>
    </message>
    <message>
        <source>不到 1 MB</source>
        <translation>menos de 1 MB</translation>
    </message>
    <message>
        <source>文字索引 %1 / %2</source>
        <translation>Texto indexado %1 / %2</translation>
    </message>
    <message>
        <source>还没有历史记录。截图、录屏或录制指南之后，它们会出现在这里。
也可以把图片拖进来导入。</source>
        <translation>Todavía no hay historial. Las capturas, grabaciones y guías aparecerán aquí cuando las hagas.
También puedes soltar imágenes aquí para importarlas.</translation>
    </message>
    <message>
        <source>没有符合条件的记录。</source>
        <translation>No hay coincidencias.</translation>
    </message>
    <message>
        <source>%1 张</source>
        <translation>Elementos: %1</translation>
    </message>
    <message>
        <source>%1 / %2 张</source>
        <translation>Elementos: %1 / %2</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Eliminar del historial</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>No se ha podido escribir: %1</translation>
    </message>
    <message>
        <source>收起侧栏</source>
        <translation>Ocultar barra lateral</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favorito</translation>
    </message>
    <message>
        <source>已上传</source>
        <translation>Subidos</translation>
    </message>
    <message>
        <source>未上传</source>
        <translation>Sin subir</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Captura de pantalla</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guía</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Últimos 7 días</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>Últimos 30 días</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>重命名标签…</source>
        <translation>Cambiar nombre de etiqueta…</translation>
    </message>
    <message>
        <source>重命名标签</source>
        <translation>Cambiar nombre de etiqueta</translation>
    </message>
    <message>
        <source>把标签「%1」改名为（改成已有的标签名 = 合并）：</source>
        <translation>Cambiar el nombre de la etiqueta “%1” por (un nombre de etiqueta existente las combina):</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>Eliminar etiqueta</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>从所有截图上移除标签「%1」吗？

截图本身不会被删除。</source>
        <translation>¿Quitar la etiqueta “%1” de todos los elementos?

Los elementos en sí no se eliminan.</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>Ayer</translation>
    </message>
    <message>
        <source>%1 · %2 张</source>
        <translation>%1 · elementos: %2</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>加标签</source>
        <translation>Etiquetar</translation>
    </message>
    <message>
        <source>分享</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>Deseleccionar</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Añadir etiqueta</translation>
    </message>
    <message>
        <source>给选中的 %1 张截图添加标签：</source>
        <translation>Etiqueta para los %1 elementos seleccionados:</translation>
    </message>
    <message>
        <source>已选 %1 项</source>
        <translation>Seleccionados: %1</translation>
    </message>
    <message>
        <source>取消收藏</source>
        <translation>Quitar de favoritos</translation>
    </message>
    <message>
        <source>返回网格（Esc）</source>
        <translation>Volver a la cuadrícula (Esc)</translation>
    </message>
    <message>
        <source>下载（另存为…）</source>
        <translation>Descargar (Guardar como…)</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>上一张（←）</source>
        <translation>Anterior (←)</translation>
    </message>
    <message>
        <source>下一张（→）</source>
        <translation>Siguiente (→)</translation>
    </message>
    <message>
        <source>信息面板</source>
        <translation>Panel de información</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Arrastrar</translation>
    </message>
    <message>
        <source>按住拖到其它应用或文件管理器里</source>
        <translation>Arrastra a otra aplicación o al gestor de archivos</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>分享…</source>
        <translation>Compartir…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copiar imagen</translation>
    </message>
    <message>
        <source>上传到云并复制链接</source>
        <translation>Subir a la nube y copiar el enlace</translation>
    </message>
    <message>
        <source>添加备注（可用于搜索）</source>
        <translation>Añadir una nota (se puede buscar)</translation>
    </message>
    <message>
        <source>＋ 添加标签</source>
        <translation>+ Añadir etiqueta</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>图中文字</source>
        <translation>Texto de la imagen</translation>
    </message>
    <message>
        <source>复制文字</source>
        <translation>Copiar texto</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>No se ha reconocido ningún texto</translation>
    </message>
    <message>
        <source>识别失败</source>
        <translation>Error de reconocimiento</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>在视频编辑页中打开</source>
        <translation>Abrir en el editor de vídeo</translation>
    </message>
    <message>
        <source>在指南编辑页中打开</source>
        <translation>Abrir en el editor de guías</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Guardar como…</translation>
    </message>
    <message>
        <source>操作指南和录制工程会一并删除，无法恢复；你自己保存的视频 / GIF 文件不会被删除。</source>
        <translation type="vanished">Las guías y los proyectos de grabación se eliminan con ellas y no se pueden recuperar; los archivos de vídeo / GIF que guardaste tú no se eliminan.</translation>
    </message>
    <message>
        <source>只删除历史记录和缩略图，视频 / GIF 文件本身不会被删除。</source>
        <translation type="vanished">Solo se eliminan las entradas del historial y las miniaturas; los archivos de vídeo / GIF se conservan.</translation>
    </message>
    <message>
        <source>原图和缩略图会一并删除，无法恢复。</source>
        <translation type="vanished">Las imágenes originales y las miniaturas se eliminan con ellas y no se pueden recuperar.</translation>
    </message>
    <message>
        <source>确定删除这条截图历史吗？</source>
        <translation type="vanished">¿Eliminar esta entrada del historial?</translation>
    </message>
    <message>
        <source>确定删除选中的 %1 条截图历史吗？</source>
        <translation type="vanished">¿Eliminar las %1 entradas seleccionadas del historial?</translation>
    </message>
    <message>
        <source>上传到云并复制链接（内容没变就直接复制已有链接）</source>
        <translation>Subir a la nube y copiar el enlace (una imagen sin cambios copia su enlace existente)</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Pasos</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 pasos</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>%1 个字符</source>
        <translation>%1 caracteres</translation>
    </message>
    <message>
        <source>正在识别…</source>
        <translation>Reconociendo…</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Falta la imagen</translation>
    </message>
    <message>
        <source>%1：图片太大（%2 × %3 像素）</source>
        <translation>%1: imagen demasiado grande (%2 × %3 píxeles)</translation>
    </message>
    <message>
        <source>%1：图片不完整，文件可能被截断</source>
        <translation>%1: imagen incompleta, puede que el archivo esté truncado</translation>
    </message>
    <message>
        <source>没有导入的图片</source>
        <translation>Imágenes no importadas</translation>
    </message>
    <message>
        <source>在文件夹中显示</source>
        <translation>Mostrar en la carpeta</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Deshacer</translation>
    </message>
    <message numerus="yes">
        <source>已将 %n 条记录移到废纸篓</source>
        <translation>
            <numerusform>%n entrada movida a la papelera</numerusform>
            <numerusform>%n entradas movidas a la papelera</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HotkeyEdit</name>
    <message>
        <source>请按下新的快捷键…</source>
        <translation>Pulsa el nuevo atajo…</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Sin asignar</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ImageFiles</name>
    <message>
        <source>文件不存在</source>
        <translation>el archivo no existe</translation>
    </message>
    <message>
        <source>不是图片文件</source>
        <translation>no es un archivo de imagen</translation>
    </message>
    <message>
        <source>图片太大，无法编辑</source>
        <translation>la imagen es demasiado grande para editarla</translation>
    </message>
    <message>
        <source>无法读取图片，文件可能已损坏</source>
        <translation>no se puede leer la imagen; puede que el archivo esté dañado</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</translation>
    </message>
    <message>
        <source>有 %1 个文件不是可以编辑的图片，已跳过</source>
        <translation>Se han omitido %1 archivos que no son imágenes editables</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::LongCaptureToolbar</name>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::MediaPreview</name>
    <message>
        <source>播放</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>视频文件缺失</source>
        <translation>Falta el archivo de vídeo</translation>
    </message>
    <message>
        <source>无法读取这个视频</source>
        <translation>No se puede leer este vídeo</translation>
    </message>
    <message>
        <source>GIF 文件缺失</source>
        <translation>Falta el archivo GIF</translation>
    </message>
    <message>
        <source>无法读取这个 GIF</source>
        <translation>No se puede leer este GIF</translation>
    </message>
    <message>
        <source>操作指南缺失或已损坏</source>
        <translation>La guía falta o está dañada</translation>
    </message>
    <message>
        <source>（未命名）</source>
        <translation>(Sin título)</translation>
    </message>
    <message>
        <source>这份操作指南里还没有可见的步骤</source>
        <translation>Esta guía todavía no tiene pasos visibles</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::OcrPanel</name>
    <message>
        <source>文字识别</source>
        <translation>Reconocimiento de texto</translation>
    </message>
    <message>
        <source>关闭文字识别（Esc）</source>
        <translation>Cerrar el reconocimiento de texto (Esc)</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>Líneas: %1</translation>
    </message>
    <message>
        <source>复制所选（%1 行）</source>
        <translation>Copiar las líneas seleccionadas (%1)</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>Copiar todo</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::PinWindow</name>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>打开标注工具…</source>
        <translation>Abrir en las herramientas de anotación…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copiar imagen</translation>
    </message>
    <message>
        <source>上传到云</source>
        <translation>Subir a la nube</translation>
    </message>
    <message>
        <source>提取文字</source>
        <translation>Extraer texto</translation>
    </message>
    <message>
        <source>复制所选文字</source>
        <translation>Copiar el texto seleccionado</translation>
    </message>
    <message>
        <source>退出文字选择</source>
        <translation>Salir de la selección de texto</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Guardar como…</translation>
    </message>
    <message>
        <source>解除锁定</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Esquinas redondeadas</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Borde</translation>
    </message>
    <message>
        <source>点击穿透</source>
        <translation>Clics a través</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Reconociendo el texto…</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>Error en el reconocimiento de texto</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>No se ha reconocido ningún texto</translation>
    </message>
    <message>
        <source>拖动选取文字 · %1 复制 · Esc 退出</source>
        <translation>Arrastra para seleccionar texto · %1 para copiar · Esc para salir</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Texto seleccionado copiado</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Todo el texto copiado</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Audio del sistema</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Efecto de clic</translation>
    </message>
    <message>
        <source>按键效果</source>
        <translation>Teclas en pantalla</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Grabar y editar</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Grabar GIF</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Grabación rápida</translation>
    </message>
    <message>
        <source>无摄像头</source>
        <translation>Sin cámara</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>No se encontró ninguna cámara</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordToolbar</name>
    <message>
        <source>结束录制并保存？</source>
        <translation>¿Detener la grabación y guardarla?</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>丢弃当前录制内容，重新开始？</source>
        <translation>¿Descartar y empezar de nuevo?</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>删除本次录制？无法恢复。</source>
        <translation>¿Eliminar la grabación? Es definitivo.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Iniciar grabación</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>静音麦克风</source>
        <translation>Silenciar micrófono</translation>
    </message>
    <message>
        <source>本次录制没有麦克风</source>
        <translation>Esta grabación no tiene micrófono</translation>
    </message>
    <message>
        <source>打开麦克风</source>
        <translation>Activar micrófono</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Audio del sistema</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Contraer</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>Expandir</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Reanudar</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::SettingsWindow</name>
    <message>
        <source>官网</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>帮助与常见问题</source>
        <translation>Ayuda y preguntas frecuentes</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>服务条款</source>
        <translation>Condiciones del servicio</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>No se puede abrir la página</translation>
    </message>
    <message>
        <source>已复制 %1</source>
        <translation>%1 copiado</translation>
    </message>
    <message>
        <source>反馈邮箱</source>
        <translation>Correo de asistencia</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Enviar comentarios…</translation>
    </message>
    <message>
        <source>意见与问题</source>
        <translation>Comentarios y problemas</translation>
    </message>
    <message>
        <source>写下问题或建议，可附截图；留邮箱我们会回复</source>
        <translation>Describe un problema o una idea (puedes adjuntar capturas); deja tu correo y te responderemos</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>当前版本 v%1</source>
        <translation>Versión actual v%1</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>Buscar actualizaciones automáticamente</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>显示像素放大镜</source>
        <translation>Mostrar la lupa de píxeles</translation>
    </message>
    <message>
        <source>显示取色面板</source>
        <translation>Mostrar el panel de color</translation>
    </message>
    <message>
        <source>Shift 切换格式，C 复制。</source>
        <translation>Shift cambia el formato, C copia.</translation>
    </message>
    <message>
        <source>取色格式</source>
        <translation>Formato de color</translation>
    </message>
    <message>
        <source>自动识别窗口</source>
        <translation>Detectar ventanas automáticamente</translation>
    </message>
    <message>
        <source>悬停即框住窗口，点一下采纳。</source>
        <translation>Pasa el puntero para enmarcar una ventana y haz clic para elegirla.</translation>
    </message>
    <message>
        <source>去授权</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>识别窗口里的按钮 / 输入框</source>
        <translation>Detectar botones / campos dentro de las ventanas</translation>
    </message>
    <message>
        <source>需要打开桌面的辅助功能（AT-SPI）。</source>
        <translation>Necesita la accesibilidad del escritorio (AT-SPI) activada.</translation>
    </message>
    <message>
        <source>截图中包含鼠标指针</source>
        <translation>Incluir el puntero del ratón en las capturas</translation>
    </message>
    <message>
        <source>显示操作提示</source>
        <translation>Mostrar consejos</translation>
    </message>
    <message>
        <source>工具条显示文字</source>
        <translation>Mostrar etiquetas en la barra de herramientas</translation>
    </message>
    <message>
        <source>记录截图历史</source>
        <translation>Guardar un historial de capturas</translation>
    </message>
    <message>
        <source>截图时按 , 和 . 翻看。</source>
        <translation>Pulsa , y . durante la captura para volver atrás.</translation>
    </message>
    <message>
        <source>记录截图所在网页的网址</source>
        <translation>Registrar la dirección de la página web capturada</translation>
    </message>
    <message>
        <source>需要辅助功能（AT-SPI）；支持 Chromium 和 Firefox。</source>
        <translation>Necesita accesibilidad (AT-SPI); funciona con Chromium y Firefox.</translation>
    </message>
    <message>
        <source>给截图历史建立文字索引</source>
        <translation>Indexar el texto del historial de capturas</translation>
    </message>
    <message>
        <source>识别历史截图里的文字，支持搜索。</source>
        <translation>Reconoce el texto de las capturas anteriores para poder buscarlo.</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 días</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 días</translation>
    </message>
    <message>
        <source>1 年</source>
        <translation>1 año</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Siempre</translation>
    </message>
    <message>
        <source>历史保留时间</source>
        <translation>Conservar el historial</translation>
    </message>
    <message>
        <source>收藏和带标签的不清理。</source>
        <translation>Los favoritos y las capturas con etiquetas nunca se eliminan.</translation>
    </message>
    <message>
        <source>不限制</source>
        <translation>Sin límite</translation>
    </message>
    <message>
        <source>历史容量上限</source>
        <translation>Tamaño máximo del historial</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Captura</translation>
    </message>
    <message>
        <source>智能识别</source>
        <translation>Detección inteligente</translation>
    </message>
    <message>
        <source>放大镜与取色</source>
        <translation>Lupa y cuentagotas</translation>
    </message>
    <message>
        <source>截图与历史</source>
        <translation>Capturas e historial</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Grabación de pantalla</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后需重启。</source>
        <translation>Necesario para capturas y grabaciones; reinicia después de concederlo.</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>necesita una sesión X11</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Accesibilidad</translation>
    </message>
    <message>
        <source>识别窗口内的按钮（可选）。</source>
        <translation>Reconoce los botones dentro de las ventanas (opcional).</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>necesita el servicio de accesibilidad del escritorio (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Supervisión de entrada</translation>
    </message>
    <message>
        <source>录屏时记录鼠标和按键（可选）。</source>
        <translation>Registra el ratón y las teclas durante la grabación (opcional).</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>录入麦克风声音（可选）。</source>
        <translation>Graba el micrófono (opcional).</translation>
    </message>
    <message>
        <source>需要可用的录音设备</source>
        <translation>necesita un dispositivo de grabación de audio que funcione</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>画中画摄像头（可选）。</source>
        <translation>Cámara superpuesta (opcional).</translation>
    </message>
    <message>
        <source>需要能读写 /dev/video* 设备（video 组）</source>
        <translation>necesita acceso de lectura y escritura a /dev/video* (grupo video)</translation>
    </message>
    <message>
        <source>一键开启全部</source>
        <translation>Activar todo</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Permisos del sistema</translation>
    </message>
    <message>
        <source>已授权</source>
        <translation>Concedido</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>No concedido</translation>
    </message>
    <message>
        <source>未授权：%1</source>
        <translation>No concedido: %1</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>已全部授权</source>
        <translation>Todo concedido</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>Día de la semana</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Segundo</translation>
    </message>
    <message>
        <source>上午 / 下午</source>
        <translation>a. m. / p. m.</translation>
    </message>
    <message>
        <source>窗口标题</source>
        <translation>Título de la ventana</translation>
    </message>
    <message>
        <source>应用名</source>
        <translation>Nombre de la aplicación</translation>
    </message>
    <message>
        <source>随机字符</source>
        <translation>Caracteres aleatorios</translation>
    </message>
    <message>
        <source>自增序号</source>
        <translation>Contador</translation>
    </message>
    <message>
        <source>未指定：每次保存时询问位置</source>
        <translation>Sin asignar: preguntar dónde cada vez que se guarde</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>保存位置</source>
        <translation>Ubicación de guardado</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>Elegir una carpeta para guardar</translation>
    </message>
    <message>
        <source>直接保存到上面的位置</source>
        <translation>Guardar directamente en la carpeta de arriba</translation>
    </message>
    <message>
        <source>需先指定文件夹；关闭后每次询问位置。</source>
        <translation>Necesita una carpeta; si está desactivado, se pregunta cada vez.</translation>
    </message>
    <message>
        <source>插入变量</source>
        <translation>Insertar variable</translation>
    </message>
    <message>
        <source>文件名格式</source>
        <translation>Formato del nombre de archivo</translation>
    </message>
    <message>
        <source>点「插入变量」添加。</source>
        <translation>Añade partes con “Insertar variable”.</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>文件名使用 UTC 时间</source>
        <translation>Usar la hora UTC en los nombres de archivo</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图文件名加 @2x</source>
        <translation>Añadir @2x a los nombres de las capturas HiDPI (2×)</translation>
    </message>
    <message>
        <source>图片格式</source>
        <translation>Formato de imagen</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图缩放到 1x</source>
        <translation>Reducir las capturas HiDPI (2×) a 1x</translation>
    </message>
    <message>
        <source>给截图加 1px 边框</source>
        <translation>Añadir un borde de 1 px a las capturas</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>Solo imagen</translation>
    </message>
    <message>
        <source>图像 + 文件</source>
        <translation>Imagen + archivo</translation>
    </message>
    <message>
        <source>仅文件</source>
        <translation>Solo archivo</translation>
    </message>
    <message>
        <source>复制到剪贴板的形式</source>
        <translation>Qué se copia al portapapeles</translation>
    </message>
    <message>
        <source>带文件适合粘贴到聊天 / 文件管理器。</source>
        <translation>Con un archivo se puede pegar en chats y en el gestor de archivos.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>文件命名</source>
        <translation>Nombres de archivo</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>请填写完整路径（以 / 或 ~ 开头）。</source>
        <translation>Escribe una ruta completa (que empiece por / o ~).</translation>
    </message>
    <message>
        <source>这个文件夹不存在。</source>
        <translation>Esta carpeta no existe.</translation>
    </message>
    <message>
        <source>无法写入这个文件夹。</source>
        <translation>No se puede escribir en esta carpeta.</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>示例窗口</source>
        <translation>Ventana de ejemplo</translation>
    </message>
    <message>
        <source>示例应用</source>
        <translation>Aplicación de ejemplo</translation>
    </message>
    <message>
        <source>框选区域并标注。</source>
        <translation>Seleccionar un área y anotarla.</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Captura con desplazamiento</translation>
    </message>
    <message>
        <source>框选后自动滚动拼接。</source>
        <translation>Seleccionar un área y desplazar y unir automáticamente.</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Grabación</translation>
    </message>
    <message>
        <source>开始 / 停止录屏。</source>
        <translation>Iniciar / detener una grabación de pantalla.</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Grabar una guía</translation>
    </message>
    <message>
        <source>开始 / 结束录制指南。</source>
        <translation>Iniciar / terminar la grabación de una guía paso a paso.</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Fijar el portapapeles</translation>
    </message>
    <message>
        <source>贴剪贴板里的图片。</source>
        <translation>Fijar la imagen del portapapeles.</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Historial de capturas</translation>
    </message>
    <message>
        <source>打开截图历史。</source>
        <translation>Abrir el historial de capturas.</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor de imágenes</translation>
    </message>
    <message>
        <source>打开图片编辑。</source>
        <translation>Abrir el editor de imágenes.</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Reconocimiento de texto</translation>
    </message>
    <message>
        <source>框选后自动识别文字。</source>
        <translation>Seleccionar un área y reconocer su texto.</translation>
    </message>
    <message>
        <source>停止录屏（可选）</source>
        <translation>Detener la grabación (opcional)</translation>
    </message>
    <message>
        <source>可选，通常再按「录屏」键即可停止。</source>
        <translation>Opcional: normalmente basta con volver a pulsar el atajo de grabación para detenerla.</translation>
    </message>
    <message>
        <source>登录时自动启动</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>登录后在托盘运行。</source>
        <translation>Se ejecuta en la bandeja del sistema al iniciar sesión.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Según el sistema</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>向上滚 = 变大</source>
        <translation>Desplazar hacia arriba = ampliar</translation>
    </message>
    <message>
        <source>向下滚 = 变大</source>
        <translation>Desplazar hacia abajo = ampliar</translation>
    </message>
    <message>
        <source>滚轮缩放方向</source>
        <translation>Dirección del zoom con la rueda</translation>
    </message>
    <message>
        <source>缩放、调粗细 / 字号都按这个方向</source>
        <translation>El zoom, el grosor y el tamaño de letra siguen esta dirección</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>外观与语言</source>
        <translation>Apariencia e idioma</translation>
    </message>
    <message>
        <source>设置失败：%1</source>
        <translation>No se ha podido cambiar: %1</translation>
    </message>
    <message>
        <source>贴图初始透明度</source>
        <translation>Opacidad inicial de las imágenes fijadas</translation>
    </message>
    <message>
        <source>Ctrl + 滚轮可随时调整。</source>
        <translation>Ctrl + rueda la ajusta en cualquier momento.</translation>
    </message>
    <message>
        <source>新贴图默认点击穿透</source>
        <translation>Clics a través en las nuevas imágenes fijadas</translation>
    </message>
    <message>
        <source>可在托盘图标里取消穿透。</source>
        <translation>Se desactiva desde el icono de la bandeja del sistema.</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>录制系统声音</source>
        <translation>Grabar el audio del sistema</translation>
    </message>
    <message>
        <source>录屏面板里的默认值。</source>
        <translation>Valor predeterminado del panel de grabación.</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Efecto de clic</translation>
    </message>
    <message>
        <source>点击处显示涟漪。</source>
        <translation>Muestra una onda donde haces clic.</translation>
    </message>
    <message>
        <source>按键提示</source>
        <translation>Teclas en pantalla</translation>
    </message>
    <message>
        <source>显示按下的键。</source>
        <translation>Muestra las teclas que pulsas.</translation>
    </message>
    <message>
        <source>麦克风和摄像头在录屏面板里按需开启，首次使用时才会请求权限。</source>
        <translation>Activa el micrófono y la cámara en el panel de grabación cuando los necesites; el acceso se pide la primera vez que se usan.</translation>
    </message>
    <message>
        <source>默认开关</source>
        <translation>Valores predeterminados</translation>
    </message>
    <message>
        <source>录完自动打开编辑页</source>
        <translation>Abrir el editor al terminar la grabación</translation>
    </message>
    <message>
        <source>在点击处标出红圈</source>
        <translation>Marcar los clics con un círculo rojo</translation>
    </message>
    <message>
        <source>每一步自动加一个标记，可在编辑页修改。</source>
        <translation>Cada paso recibe un marcador automáticamente; puedes cambiarlo en el editor.</translation>
    </message>
    <message>
        <source>按键触发</source>
        <translation>Tecla de activación</translation>
    </message>
    <message>
        <source>按下这个键时也记一步；清空则只记点击。</source>
        <translation>Al pulsar esta tecla también se registra un paso; déjala vacía para registrar solo los clics.</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guías</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Seleccionar toda la pantalla</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Copiar la selección</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Guardar captura</translation>
    </message>
    <message>
        <source>上一个历史</source>
        <translation>Anterior en el historial</translation>
    </message>
    <message>
        <source>下一个历史</source>
        <translation>Siguiente en el historial</translation>
    </message>
    <message>
        <source>截图界面里 Ctrl 与 Super 通用。</source>
        <translation>En la pantalla de captura, Ctrl y Super funcionan igual.</translation>
    </message>
    <message>
        <source>恢复默认快捷键</source>
        <translation>Restablecer los atajos predeterminados</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Atajos</translation>
    </message>
    <message>
        <source>全局快捷键</source>
        <translation>Atajos globales</translation>
    </message>
    <message>
        <source>截图界面快捷键</source>
        <translation>Atajos de la pantalla de captura</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>En conflicto con “%1”</translation>
    </message>
    <message>
        <source>登录 Kivrel 账号</source>
        <translation type="vanished">Inicia sesión en tu cuenta de Kivrel</translation>
    </message>
    <message>
        <source>登录后可把截图和录屏分享到云端。</source>
        <translation type="vanished">Inicia sesión para compartir capturas y grabaciones a través de la nube.</translation>
    </message>
    <message>
        <source>登录</source>
        <translation type="vanished">Iniciar sesión</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Kivrel 设置</source>
        <translation>Ajustes de Kivrel</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>Sin iniciar sesión</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>No se encontró ninguna cámara</translation>
    </message>
    <message>
        <source>登录账号</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>登录后可以使用云空间，把截图和录屏分享出去。</source>
        <translation>Inicia sesión para usar la nube y compartir capturas y grabaciones.</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copiar enlace</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>在浏览器中登录</source>
        <translation>Iniciar sesión en el navegador</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>重新获取账号和云空间状态</source>
        <translation>Volver a obtener el estado de la cuenta y de la nube</translation>
    </message>
    <message>
        <source>账号网页</source>
        <translation>Página de la cuenta</translation>
    </message>
    <message>
        <source>在网页上管理账号资料和云空间订阅</source>
        <translation>Gestiona tu perfil y la suscripción a la nube en la web</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>没有可用的系统钥匙环，这次登录只在本次运行中有效，下次启动需要重新登录。</source>
        <translation>No hay llavero del sistema: esta sesión solo dura mientras Kivrel esté abierto; tendrás que volver a iniciar sesión la próxima vez.</translation>
    </message>
    <message>
        <source>云空间</source>
        <translation>Nube</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 día</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 días</translation>
    </message>
    <message>
        <source>分享链接有效期</source>
        <translation>Validez de los enlaces</translation>
    </message>
    <message>
        <source>新分享链接多久后失效。</source>
        <translation>Cuánto tiempo siguen válidos los nuevos enlaces para compartir.</translation>
    </message>
    <message>
        <source>在浏览器里完成登录。确认码：%1</source>
        <translation>Termina de iniciar sesión en el navegador. Código: %1</translation>
    </message>
    <message>
        <source>登录后可以使用云空间</source>
        <translation>Inicia sesión para usar la nube</translation>
    </message>
    <message>
        <source>刷新中…</source>
        <translation>Actualizando…</translation>
    </message>
    <message>
        <source>已刷新</source>
        <translation>Actualizado</translation>
    </message>
    <message>
        <source>删除账号</source>
        <translation>Eliminar cuenta</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ShareSettingsDialog</name>
    <message>
        <source>链接设置</source>
        <translation>Ajustes del enlace</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Caducidad</translation>
    </message>
    <message>
        <source>当前：%1</source>
        <translation>Actual: %1</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>Igual</translation>
    </message>
    <message>
        <source>保持当前有效期不变</source>
        <translation>Mantener la caducidad actual</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 día</translation>
    </message>
    <message>
        <source>1 天后到期</source>
        <translation>Caduca en 1 día</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 días</translation>
    </message>
    <message>
        <source>7 天后到期</source>
        <translation>Caduca en 7 días</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 días</translation>
    </message>
    <message>
        <source>30 天后到期</source>
        <translation>Caduca en 30 días</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 días</translation>
    </message>
    <message>
        <source>90 天后到期</source>
        <translation>Caduca en 90 días</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>No caduca nunca</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>指定到期日期</source>
        <translation>Elegir fecha de caducidad</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>访问密码</source>
        <translation>Contraseña de acceso</translation>
    </message>
    <message>
        <source>当前：已设置</source>
        <translation>Actual: establecida</translation>
    </message>
    <message>
        <source>当前：未设置</source>
        <translation>Actual: ninguna</translation>
    </message>
    <message>
        <source>输入新密码以修改</source>
        <translation>Escribe una contraseña nueva para cambiarla</translation>
    </message>
    <message>
        <source>设置访问密码</source>
        <translation>Establecer contraseña de acceso</translation>
    </message>
    <message>
        <source>显示 / 隐藏密码</source>
        <translation>Mostrar / ocultar contraseña</translation>
    </message>
    <message>
        <source>留空则保持原密码；输入新密码即可修改</source>
        <translation>Déjalo vacío para mantener la contraseña; escribe otra para cambiarla</translation>
    </message>
    <message>
        <source>可选 · 4–64 个字符，访客需输入密码才能查看</source>
        <translation>Opcional · 4–64 caracteres; los visitantes deben introducirla para verlo</translation>
    </message>
    <message>
        <source>移除密码（任何人都能打开链接）</source>
        <translation>Quitar la contraseña (cualquiera podrá abrir el enlace)</translation>
    </message>
    <message>
        <source>让链接立即失效</source>
        <translation>Desactivar el enlace ahora</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Los visitantes ya no podrán abrirlo; el archivo sigue en la nube</translation>
    </message>
    <message>
        <source>立即失效</source>
        <translation>Desactivar ya</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>caduca %1</translation>
    </message>
    <message>
        <source>已于 %1 过期</source>
        <translation>Caducó el %1</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>La contraseña debe tener entre 4 y 64 caracteres.</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copiada</translation>
    </message>
    <message>
        <source>让这条分享链接立即失效？已发出去的链接将无法再打开。</source>
        <translation>¿Desactivar ahora este enlace compartido? Los enlaces ya enviados dejarán de abrirse.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepEditorWindow</name>
    <message>
        <source>收起步骤列表</source>
        <translation>Ocultar la lista de pasos</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Pasos</translation>
    </message>
    <message>
        <source>撤销步骤操作</source>
        <translation>Deshacer cambio de paso</translation>
    </message>
    <message>
        <source>重做步骤操作</source>
        <translation>Rehacer cambio de paso</translation>
    </message>
    <message>
        <source>添加步骤</source>
        <translation>Añadir paso</translation>
    </message>
    <message>
        <source>显示步骤列表</source>
        <translation>Mostrar la lista de pasos</translation>
    </message>
    <message>
        <source>文档标题</source>
        <translation>Título del documento</translation>
    </message>
    <message>
        <source>撤销标注</source>
        <translation>Deshacer anotación</translation>
    </message>
    <message>
        <source>重做标注</source>
        <translation>Rehacer anotación</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>这是一个文字步骤：在下面填写标题和说明即可。</source>
        <translation>Este es un paso de texto: solo tienes que escribir el título y la descripción abajo.</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Ajustar a la ventana</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Anotar</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Recortar</translation>
    </message>
    <message>
        <source>重置点击标记</source>
        <translation>Restablecer marca de clic</translation>
    </message>
    <message>
        <source>打码应用到所有步骤</source>
        <translation>Aplicar pixelado a todos los pasos</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容，再点这里：其它步骤的同一位置也会被打码。</source>
        <translation>Primero marca con «Mosaico» lo que quieres ocultar en el paso actual y después haz clic aquí: el mismo lugar se pixelará en todos los demás pasos.</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>标题与说明</source>
        <translation>Título y descripción</translation>
    </message>
    <message>
        <source>收起标题与说明</source>
        <translation>Contraer título y descripción</translation>
    </message>
    <message>
        <source>步骤标题，例如：点击「保存」按钮</source>
        <translation>Título del paso, p. ej. Haz clic en el botón «Guardar»</translation>
    </message>
    <message>
        <source>添加说明（可选）：这一步为什么这样做、要注意什么……</source>
        <translation>Añade una descripción (opcional): por qué se hace este paso, qué hay que tener en cuenta…</translation>
    </message>
    <message>
        <source>展开标题与说明</source>
        <translation>Expandir título y descripción</translation>
    </message>
    <message>
        <source>块标题（留空显示「提示 / 警告 / 备注」）</source>
        <translation>Título del bloque (vacío: «Consejo / Advertencia / Nota»)</translation>
    </message>
    <message>
        <source>块内容：补充说明（可选）</source>
        <translation>Contenido del bloque: más detalles (opcional)</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Guía</translation>
    </message>
    <message>
        <source>操作指南 - %1</source>
        <translation>Guía - %1</translation>
    </message>
    <message>
        <source>找不到这一步的截图文件。</source>
        <translation>No se encuentra el archivo de captura de este paso.</translation>
    </message>
    <message>
        <source>还没有步骤。点左侧的「＋」添加。</source>
        <translation>Aún no hay pasos. Haz clic en «+» a la izquierda para añadir uno.</translation>
    </message>
    <message>
        <source>操作指南没有保存：%1</source>
        <translation>La guía no se guardó: %1</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 pasos</translation>
    </message>
    <message>
        <source>第一步不能是子步骤</source>
        <translation>El primer paso no puede ser un subpaso</translation>
    </message>
    <message>
        <source>操作指南没有保存</source>
        <translation>Guía no guardada</translation>
    </message>
    <message>
        <source>无法写入 doc.json：%1
再关闭一次将放弃未保存的修改。</source>
        <translation>No se pudo escribir doc.json: %1
Si vuelves a cerrar, se descartarán los cambios sin guardar.</translation>
    </message>
    <message>
        <source>在下方填写内容</source>
        <translation>Escribe el contenido abajo</translation>
    </message>
    <message>
        <source>在下方填写标题和说明</source>
        <translation>Escribe el título y la descripción abajo</translation>
    </message>
    <message>
        <source>已隐藏 · 导出时跳过</source>
        <translation>Oculto · se omite al exportar</translation>
    </message>
    <message>
        <source>文字步骤</source>
        <translation>Paso de texto</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Consejo</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图片</source>
        <translation>Pegar imagen del portapapeles</translation>
    </message>
    <message>
        <source>选择图片文件…</source>
        <translation>Elegir archivo de imagen…</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>撤销输入</source>
        <translation>Deshacer escritura</translation>
    </message>
    <message>
        <source>重做输入</source>
        <translation>Rehacer escritura</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Insertar enlace</translation>
    </message>
    <message>
        <source>链接地址（只支持 http / https）</source>
        <translation>Dirección del enlace (solo http / https)</translation>
    </message>
    <message>
        <source>链接只支持 http 或 https 地址</source>
        <translation>Los enlaces deben ser direcciones http o https</translation>
    </message>
    <message>
        <source>已删除一个步骤（Ctrl+Z / 撤销可恢复）</source>
        <translation>Paso eliminado (Ctrl+Z / Deshacer lo recupera)</translation>
    </message>
    <message>
        <source>新步骤</source>
        <translation>Paso nuevo</translation>
    </message>
    <message>
        <source>无法保存图片：%1</source>
        <translation>No se pudo guardar la imagen: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>No hay ninguna imagen en el portapapeles</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Elegir imagen</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>无法读取这张图片</source>
        <translation>No se puede leer esta imagen</translation>
    </message>
    <message>
        <source>无法保存裁剪后的图片：%1</source>
        <translation>No se pudo guardar la imagen recortada: %1</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容</source>
        <translation>Primero cubre con «Mosaico» lo que quieras ocultar en el paso actual</translation>
    </message>
    <message>
        <source>所有步骤都已经有这些打码了</source>
        <translation>Todos los pasos ya están ocultados en esos puntos</translation>
    </message>
    <message>
        <source>已把 %1 处打码应用到 %2 个步骤</source>
        <translation>Se ocultaron %1 áreas en %2 pasos</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>Portada</translation>
    </message>
    <message>
        <source>导出时加在第一页</source>
        <translation>Primera página al exportar</translation>
    </message>
    <message>
        <source>封面：导出时放在第一页，右侧可以配置</source>
        <translation>Portada: primera página al exportar; se configura a la derecha</translation>
    </message>
    <message>
        <source>导出时放在第一页，不占步骤序号</source>
        <translation>Primera página al exportar; sin número de paso</translation>
    </message>
    <message>
        <source>导出时加一页封面</source>
        <translation>Añadir una portada al exportar</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>副标题</source>
        <translation>Subtítulo</translation>
    </message>
    <message>
        <source>例如：新员工入职操作手册</source>
        <translation>p. ej., Manual de incorporación para nuevos empleados</translation>
    </message>
    <message>
        <source>作者 / 部门</source>
        <translation>Autor / departamento</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Opcional</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>例如：2026-10-21（留空用创建日期）</source>
        <translation>p. ej., 2026-10-21 (vacío: fecha de creación)</translation>
    </message>
    <message>
        <source>强调色</source>
        <translation>Color de acento</translation>
    </message>
    <message>
        <source>徽标</source>
        <translation>Logotipo</translation>
    </message>
    <message>
        <source>选择徽标…</source>
        <translation>Elegir logotipo…</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>选择徽标</source>
        <translation>Elegir un logotipo</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>这个文件不是图片：%1</source>
        <translation>Este archivo no es una imagen: %1</translation>
    </message>
    <message>
        <source>无徽标</source>
        <translation>Sin logotipo</translation>
    </message>
    <message>
        <source>徽标没有保存：%1</source>
        <translation>No se ha guardado el logotipo: %1</translation>
    </message>
    <message>
        <source>封面未启用 · 导出时不含这一页</source>
        <translation>Portada desactivada · no se incluye al exportar</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>Documento HTML…</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>Documento PDF…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Documento Word…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>Presentación PowerPoint…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>Paquete SCORM 1.2…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
    <message>
        <source>预览…</source>
        <translation>Vista previa…</translation>
    </message>
    <message>
        <source>没有可预览的步骤（全部被隐藏了）</source>
        <translation>No hay pasos que previsualizar (todos están ocultos)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Error al exportar</translation>
    </message>
    <message>
        <source>没有可导出的步骤（全部被隐藏了）</source>
        <translation>No hay pasos que exportar (todos están ocultos)</translation>
    </message>
    <message>
        <source>正在导出…</source>
        <translation>Exportando…</translation>
    </message>
    <message>
        <source>已导出：%1</source>
        <translation>Exportado: %1</translation>
    </message>
    <message>
        <source>已导入 %1 个步骤</source>
        <translation>Pasos importados: %1</translation>
    </message>
    <message>
        <source>从其他指南导入…</source>
        <translation>Importar de otras guías…</translation>
    </message>
    <message>
        <source>共 %1 步</source>
        <translation>%1 pasos</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepFormatBar</name>
    <message>
        <source>加粗</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Tachado</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>Lista con viñetas</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>Lista numerada</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Insertar enlace</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Color del texto</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>清除格式</source>
        <translation>Borrar formato</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepImportDialog</name>
    <message>
        <source>从其他指南导入步骤</source>
        <translation>Importar pasos de otras guías</translation>
    </message>
    <message>
        <source>选择文件夹…</source>
        <translation>Elegir carpeta…</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>No seleccionar nada</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 pasos)</translation>
    </message>
    <message>
        <source>还没有其他的操作指南。可以点「选择文件夹…」指定一份。</source>
        <translation>Aún no hay otras guías. Haz clic en “Elegir carpeta…” para indicar una.</translation>
    </message>
    <message>
        <source>读不出这份操作指南</source>
        <translation>No se puede leer esta guía</translation>
    </message>
    <message>
        <source>（无标题）</source>
        <translation>(sin título)</translation>
    </message>
    <message>
        <source>[提示块] </source>
        <translation>[Bloque de aviso] </translation>
    </message>
    <message>
        <source>[文字] </source>
        <translation>[Texto] </translation>
    </message>
    <message>
        <source>这个文件夹里没有操作指南（缺少 doc.json）</source>
        <translation>Esta carpeta no contiene ninguna guía (falta doc.json)</translation>
    </message>
    <message>
        <source>选择一份操作指南的文件夹</source>
        <translation>Elige la carpeta de una guía</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepListView</name>
    <message>
        <source>在文档中显示</source>
        <translation>Mostrar en el documento</translation>
    </message>
    <message>
        <source>在文档中隐藏</source>
        <translation>Ocultar en el documento</translation>
    </message>
    <message>
        <source>提升为顶层步骤</source>
        <translation>Convertir en paso principal</translation>
    </message>
    <message>
        <source>设为子步骤</source>
        <translation>Convertir en subpaso</translation>
    </message>
    <message>
        <source>复制步骤</source>
        <translation>Duplicar paso</translation>
    </message>
    <message>
        <source>在下方插入文字步骤</source>
        <translation>Insertar paso de texto debajo</translation>
    </message>
    <message>
        <source>普通文字步骤</source>
        <translation>Paso de texto simple</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Consejo</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>在下方插入提示块</source>
        <translation>Insertar bloque de aviso debajo</translation>
    </message>
    <message>
        <source>块类型</source>
        <translation>Tipo de bloque</translation>
    </message>
    <message>
        <source>删除步骤</source>
        <translation>Eliminar paso</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepPreviewWindow</name>
    <message>
        <source>预览 - %1</source>
        <translation>Vista previa - %1</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>返回编辑</source>
        <translation>Volver a editar</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>Documento PDF…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Documento Word…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>Presentación PowerPoint…</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>Documento HTML…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>Paquete SCORM 1.2…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepRecordBar</name>
    <message>
        <source>已忽略 %1 次点击（拖拽 / 所选应用之外 / 暂停期间）</source>
        <translation>%1 clics ignorados (arrastres / fuera de la aplicación elegida / en pausa)</translation>
    </message>
    <message>
        <source>丢弃已记录的 %1 个步骤？无法恢复。</source>
        <translation>¿Descartar los %1 pasos registrados? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>已暂停 · %1 步</source>
        <translation>Pausa · %1 pasos</translation>
    </message>
    <message>
        <source>已记录 %1 步</source>
        <translation>Pasos: %1</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Listo</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarConfigDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Listo</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarLayoutEditor</name>
    <message>
        <source>按住工具拖动：在工具栏内松手 = 调整位置；拖进下方「待选工具」= 收起；拖回工具栏 = 显示。单击也可切换。收起的工具会放在截图工具栏末尾的展开箭头里。</source>
        <translation>Arrastra una herramienta: suéltala dentro de la barra para moverla; arrástrala a “Herramientas disponibles” abajo para ocultarla; vuelve a arrastrarla a la barra para mostrarla. Un clic también la cambia. Las herramientas ocultas quedan tras la flecha de despliegue al final de la barra de captura.</translation>
    </message>
    <message>
        <source>工具栏配置</source>
        <translation>Disposición de la barra de herramientas</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restablecer valores predeterminados</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>待选工具（拖到这里 = 收起）</source>
        <translation>Herramientas disponibles (suelta aquí para ocultar)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarWidget</name>
    <message>
        <source>形状</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>线条</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Lápiz</translation>
    </message>
    <message>
        <source>马克笔</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>智能擦除</source>
        <translation>Retoque</translation>
    </message>
    <message>
        <source>聚光灯</source>
        <translation>Foco</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Marca de agua</translation>
    </message>
    <message>
        <source>放大镜</source>
        <translation>Lupa</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Captura larga</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>配置工具栏</source>
        <translation>Configurar la barra de herramientas</translation>
    </message>
    <message>
        <source>展开收起的工具</source>
        <translation>Mostrar herramientas ocultas</translation>
    </message>
    <message>
        <source>收起工具</source>
        <translation>Ocultar herramientas</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoCanvas</name>
    <message>
        <source>加载中…</source>
        <translation>Cargando…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoEditWindow</name>
    <message>
        <source>背景</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>光标</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Editor de vídeo</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Ocultar barra lateral</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Mostrar barra lateral</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>跟随视频的比例</source>
        <translation>Seguir la proporción del vídeo</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>导出为 MP4 视频…</source>
        <translation>Exportar como vídeo MP4…</translation>
    </message>
    <message>
        <source>导出为 GIF 动图…</source>
        <translation>Exportar como GIF animado…</translation>
    </message>
    <message>
        <source>导出并生成分享链接…</source>
        <translation>Exportar y crear un enlace para compartir…</translation>
    </message>
    <message>
        <source>保存为 .kivrel 工程…</source>
        <translation>Guardar como proyecto .kivrel…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>分割</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>删除片段</source>
        <translation>Eliminar clip</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>播放 / 暂停</source>
        <translation>Reproducir / Pausa</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Reproducción en bucle</translation>
    </message>
    <message>
        <source>系统声音</source>
        <translation>Sonido del sistema</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>缩小时间轴</source>
        <translation>Alejar la línea de tiempo</translation>
    </message>
    <message>
        <source>放大时间轴</source>
        <translation>Acercar la línea de tiempo</translation>
    </message>
    <message>
        <source>无法读取视频</source>
        <translation>No se puede leer el vídeo</translation>
    </message>
    <message>
        <source>%1 × %2 · %3</source>
        <translation>%1 × %2 · %3</translation>
    </message>
    <message>
        <source>无法创建临时文件夹</source>
        <translation>No se puede crear una carpeta temporal</translation>
    </message>
    <message>
        <source>保存录制工程</source>
        <translation>Guardar proyecto de grabación</translation>
    </message>
    <message>
        <source>Kivrel 录制 (*.kivrel)</source>
        <translation>Grabación de Kivrel (*.kivrel)</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>作用于当前轨道</source>
        <translation>se aplica a la pista actual</translation>
    </message>
    <message>
        <source>去掉分界（并进相邻片段）</source>
        <translation>Quitar el límite (combinar con el bloque contiguo)</translation>
    </message>
    <message>
        <source>当前有叠加 / 缩放 / 背景 / 剪辑等需烧录的效果：高 = 按最高码率重编码，放大缩小也清晰；关掉这些效果则可原画直存（零损失 · 秒级）</source>
        <translation>Esta edición tiene superposiciones, zoom, fondo o cortes que hay que incrustar: “Alta” recodifica con la máxima tasa de bits y se ve nítida con zoom; sin estos efectos se puede conservar el original tal cual (sin pérdida, en segundos)</translation>
    </message>
    <message>
        <source>无烧录效果：选「高」= 原画直存，与预览 / 源文件完全一致，零损失、秒级完成</source>
        <translation>Nada que incrustar: “Alta” conserva el original tal cual, idéntico a la vista previa y al archivo de origen, sin pérdida y en segundos</translation>
    </message>
    <message>
        <source>低 · 省空间</source>
        <translation>Baja · Ahorra espacio</translation>
    </message>
    <message>
        <source>中 · 推荐</source>
        <translation>Media · Recomendada</translation>
    </message>
    <message>
        <source>高 · 超高清</source>
        <translation>Alta · Ultra HD</translation>
    </message>
    <message>
        <source>原画直存 · %1MB · 秒级</source>
        <translation>Original tal cual · %1 MB · segundos</translation>
    </message>
    <message>
        <source>%1Mbps · %2MB · 约%3s</source>
        <translation>%1 Mbps · %2 MB · unos %3 s</translation>
    </message>
    <message>
        <source>系统声音与麦克风可以按时间段分别开关</source>
        <translation>Activa o desactiva el sonido del sistema y el micrófono en cada parte de la grabación</translation>
    </message>
    <message>
        <source>这段录制里没有声音。录制时在面板里打开「系统声音」或「麦克风」，成片里就会带上对应的音轨。</source>
        <translation>Esta grabación no tiene sonido. Activa “Sonido del sistema” o “Micrófono” en el panel al grabar y el vídeo llevará esa pista.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>片段 %1 / %2 · %3 – %4</source>
        <translation>Bloque %1 / %2 · %3 – %4</translation>
    </message>
    <message>
        <source>此片段有声音</source>
        <translation>Sonido en este bloque</translation>
    </message>
    <message>
        <source>在时间轴「%1」轨道上点「分割」，就能把它按时间段分别开关。</source>
        <translation>Haz clic en “Dividir” en la pista “%1” de la línea de tiempo para activarlo o desactivarlo por partes.</translation>
    </message>
    <message>
        <source>选择摄像头视频</source>
        <translation>Elegir vídeo de cámara</translation>
    </message>
    <message>
        <source>视频 (*.mp4 *.mov *.m4v)</source>
        <translation>Vídeos (*.mp4 *.mov *.m4v)</translation>
    </message>
    <message>
        <source>无法读取这段视频</source>
        <translation>No se puede leer este vídeo</translation>
    </message>
    <message>
        <source>把摄像头画面合成成画中画</source>
        <translation>Superponer la imagen de la cámara sobre el vídeo</translation>
    </message>
    <message>
        <source>这段录制里没有摄像头画面。录制并编辑时在面板里打开「摄像头」，就会单独录下来；也可以现在选一段视频，合成成画中画。</source>
        <translation>Esta grabación no tiene imagen de cámara. Activa “Cámara” en el panel al grabar para editar y se grabará aparte; o elige ahora un vídeo para superponerlo.</translation>
    </message>
    <message>
        <source>选择摄像头视频…</source>
        <translation>Elegir vídeo de cámara…</translation>
    </message>
    <message>
        <source>显示摄像头</source>
        <translation>Mostrar cámara</translation>
    </message>
    <message>
        <source>显示摄像头（总开关）</source>
        <translation>Mostrar cámara (general)</translation>
    </message>
    <message>
        <source>想让摄像头在不同时间段有不同的位置：在时间轴「摄像头」轨道上点「分割」，再分别设置每一段。</source>
        <translation>Para colocar la cámara de forma distinta en cada momento, haz clic en “Dividir” en la pista “Cámara” de la línea de tiempo y ajusta cada bloque.</translation>
    </message>
    <message>
        <source>此片段显示摄像头</source>
        <translation>Cámara en este bloque</translation>
    </message>
    <message>
        <source>应用到所有片段</source>
        <translation>Aplicar a todos los bloques</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectángulo</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Redondeado</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动摄像头。</source>
        <translation>También puedes arrastrar la cámara en la vista previa.</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Más ajustes</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Espejo</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>录制时的鼠标指针与点击效果</source>
        <translation>El puntero grabado y sus efectos de clic</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。</source>
        <translation>Este vídeo no tiene ratón grabado (solo “Grabar y editar” graba el puntero, los clics y las teclas).</translation>
    </message>
    <message>
        <source>显示光标</source>
        <translation>Mostrar cursor</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Efecto de clic</translation>
    </message>
    <message>
        <source>显示轨迹</source>
        <translation>Mostrar rastro</translation>
    </message>
    <message>
        <source>静止时隐藏</source>
        <translation>Ocultar en reposo</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>行为</source>
        <translation>Comportamiento</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>Suavizado</translation>
    </message>
    <message>
        <source>点击弹跳</source>
        <translation>Rebote al hacer clic</translation>
    </message>
    <message>
        <source>残影</source>
        <translation>Desenfoque de movimiento</translation>
    </message>
    <message>
        <source>边缘模糊</source>
        <translation>Desenfoque de bordes</translation>
    </message>
    <message>
        <source>弹跳时长</source>
        <translation>Duración del rebote</translation>
    </message>
    <message>
        <source>点击颜色</source>
        <translation>Color del clic</translation>
    </message>
    <message>
        <source>点击涟漪</source>
        <translation>Onda al hacer clic</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Grosor</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>把按下的快捷键显示在画面上</source>
        <translation>Mostrar en el vídeo los atajos pulsados</translation>
    </message>
    <message>
        <source>这段视频没有按键记录，这里的设置不会生效。画面里已有的按键是「快速录制」时直接录进去的，无法再调整；想在这里调整按键，请用「录制并编辑」录制（需要「输入监控」权限，并保持「按键效果」打开）。</source>
        <translation>Este vídeo no tiene teclas grabadas, así que estos ajustes no tienen efecto. Las teclas que ya se ven las grabó “Grabación rápida” en la imagen y no se pueden cambiar; para ajustarlas aquí, graba con “Grabar y editar” (necesita el permiso de “Supervisión de entrada” y “Teclas en pantalla” activado).</translation>
    </message>
    <message>
        <source>显示按键</source>
        <translation>Mostrar teclas</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Abajo a la izquierda</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>Abajo en el centro</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Abajo a la derecha</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动按键。</source>
        <translation>También puedes arrastrar las teclas en la vista previa.</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Relleno</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>自由位置</source>
        <translation>Posición libre</translation>
    </message>
    <message>
        <source>点击处自动放大，镜头跟随光标</source>
        <translation>Acerca donde haces clic y sigue al puntero</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录，没法自动分析。可以在时间轴「缩放」轨道上拖动，手动添加缩放段。</source>
        <translation>Este vídeo no tiene ratón grabado y no se puede analizar. Arrastra en la pista “Zoom” de la línea de tiempo para añadir tramos a mano.</translation>
    </message>
    <message>
        <source>智能缩放</source>
        <translation>Zoom inteligente</translation>
    </message>
    <message>
        <source>强度</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>轻</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>约 1.25 倍</source>
        <translation>Unos 1,25×</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>约 1.5 倍</source>
        <translation>Unos 1,5×</translation>
    </message>
    <message>
        <source>强</source>
        <translation>Fuerte</translation>
    </message>
    <message>
        <source>约 2 倍</source>
        <translation>Unos 2×</translation>
    </message>
    <message>
        <source>重新分析</source>
        <translation>Volver a analizar</translation>
    </message>
    <message>
        <source>添加一段</source>
        <translation>Añadir tramo</translation>
    </message>
    <message>
        <source>选中的缩放段</source>
        <translation>Tramo de zoom seleccionado</translation>
    </message>
    <message>
        <source>%1 – %2（%3 秒）</source>
        <translation>%1 – %2 (%3 s)</translation>
    </message>
    <message>
        <source>倍数</source>
        <translation>Aumento</translation>
    </message>
    <message>
        <source>在预览里拖动蓝色虚线框，可以调整放大的位置。</source>
        <translation>Arrastra el marco azul discontinuo en la vista previa para mover lo que se amplía.</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>共 %1 段。点时间轴上的紫色块可以单独调整。</source>
        <translation>%1 tramos. Haz clic en un bloque morado de la línea de tiempo para ajustarlo por separado.</translation>
    </message>
    <message>
        <source>聚焦时长</source>
        <translation>Duración del enfoque</translation>
    </message>
    <message>
        <source>清除全部缩放段</source>
        <translation>Quitar todos los tramos de zoom</translation>
    </message>
    <message>
        <source>请先加载视频</source>
        <translation>Carga primero un vídeo</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里</source>
        <translation>El cabezal está en una parte eliminada (aquí ya no hay imagen). Muévelo al clip que quieres dividir</translation>
    </message>
    <message>
        <source>这一段太短了，不能再分</source>
        <translation>Este clip es demasiado corto para dividirlo</translation>
    </message>
    <message>
        <source>播放头离片段边缘太近：两端各留 %1ms 以上才能分割</source>
        <translation>El cabezal está demasiado cerca del borde del clip: deja más de %1 ms a cada lado para dividir</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>开始导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>视频质量</source>
        <translation>Calidad de vídeo</translation>
    </message>
    <message>
        <source>不能导出到正在编辑的录像文件上：%1</source>
        <translation>No se puede exportar sobre la grabación que se está editando: %1</translation>
    </message>
    <message>
        <source>导出 GIF</source>
        <translation>Exportar GIF</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>Exportar vídeo</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF animado (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>Vídeo MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Error al exportar</translation>
    </message>
    <message>
        <source>正在导出…（Esc 取消）</source>
        <translation>Exportando… (Esc para cancelar)</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Oculto</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>关</source>
        <translation>No</translation>
    </message>
    <message>
        <source>这段录制里没有这条轨道</source>
        <translation>Esta grabación no tiene esta pista</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的位置</source>
        <translation>El cabezal está en una parte eliminada (aquí ya no hay imagen). Muévelo a donde quieras dividir</translation>
    </message>
    <message>
        <source>播放头离分界太近：两端各留 %1ms 以上才能分割</source>
        <translation>El cabezal está demasiado cerca de un límite: deja más de %1 ms a cada lado para dividir</translation>
    </message>
    <message>
        <source>工程里的剪辑无法读取</source>
        <translation>No se pueden leer las ediciones de este proyecto</translation>
    </message>
    <message>
        <source>输出尺寸</source>
        <translation>Tamaño de salida</translation>
    </message>
    <message>
        <source>%1 × %2 · 录像 %3%</source>
        <translation>%1 × %2 · grabación al %3 %</translation>
    </message>
    <message>
        <source>背景照片无法写入工程</source>
        <translation>No se pudo guardar la foto de fondo en el proyecto</translation>
    </message>
    <message>
        <source>工程里的背景照片无法读取，已换用默认背景</source>
        <translation>No se puede leer la foto de fondo del proyecto; se usa el fondo predeterminado</translation>
    </message>
    <message>
        <source>找不到背景照片“%1”，已换用默认背景</source>
        <translation>No se encuentra la foto de fondo «%1»; se usa el fondo predeterminado</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoTimeline</name>
    <message>
        <source>视频</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>在此处拖动添加缩放段，或在左侧「缩放」里自动分析</source>
        <translation>Arrastra aquí para añadir un tramo de zoom, o analízalo automáticamente en “Zoom” a la izquierda</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::WelcomeWindow</name>
    <message>
        <source>随时截图</source>
        <translation>Captura cuando quieras</translation>
    </message>
    <message>
        <source>按下快捷键，截取屏幕任意区域</source>
        <translation>Pulsa el atajo y captura cualquier parte de la pantalla</translation>
    </message>
    <message>
        <source>丰富标注</source>
        <translation>Anotaciones completas</translation>
    </message>
    <message>
        <source>矩形 · 箭头 · 画笔 · 文字 · 马赛克 · 序号 · 聚光灯 · 放大镜 · 水印</source>
        <translation>Rectángulo · Flecha · Lápiz · Texto · Mosaico · Número · Foco · Lupa · Marca de agua</translation>
    </message>
    <message>
        <source>贴图到桌面</source>
        <translation>Fijar en el escritorio</translation>
    </message>
    <message>
        <source>把截图钉在屏幕上，对照查看</source>
        <translation>Fija una captura en la pantalla para compararla</translation>
    </message>
    <message>
        <source>历史回溯</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>随时翻回之前的截图</source>
        <translation>Vuelve a tus capturas anteriores cuando quieras</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Captura con desplazamiento</translation>
    </message>
    <message>
        <source>滚动截屏，自动拼成一张长图</source>
        <translation>Desplázate al capturar y todo se une en una imagen larga</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Grabación de pantalla</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后重启 Kivrel 生效</source>
        <translation>Necesario para capturar y grabar; reinicia Kivrel después</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>necesita una sesión X11</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Accesibilidad</translation>
    </message>
    <message>
        <source>截图时识别窗口里的按钮 / 输入框</source>
        <translation>Detecta botones / campos en las ventanas durante la captura</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>necesita el servicio de accesibilidad del escritorio (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Supervisión de entrada</translation>
    </message>
    <message>
        <source>录屏时显示点击和按键效果</source>
        <translation>Muestra los clics y las teclas en las grabaciones</translation>
    </message>
    <message>
        <source>欢迎使用 Kivrel</source>
        <translation>Te damos la bienvenida a Kivrel</translation>
    </message>
    <message>
        <source>极速桌面截屏工具</source>
        <translation>Capturas de pantalla rápidas</translation>
    </message>
    <message>
        <source>开始使用</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Kivrel 常驻在系统托盘，点击图标即可截图</source>
        <translation>Kivrel está en la bandeja del sistema: haz clic en su icono para hacer una captura</translation>
    </message>
    <message>
        <source>操作手册</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Captura de pantalla</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>开启权限，Kivrel 才能正常工作</source>
        <translation>Activa estos permisos para que Kivrel funcione</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>麦克风、摄像头：在录屏面板里点开启时，才会询问。</source>
        <translation>Micrófono y cámara: solo se piden cuando los activas en el panel de grabación.</translation>
    </message>
    <message>
        <source>✓ 已授权</source>
        <translation>✓ Concedido</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>No se puede abrir la página</translation>
    </message>
    <message>
        <source>这里没有系统托盘：Kivrel 的菜单在名为 Kivrel 的小窗口里；关掉后，再次运行 kivrel 即可打开。</source>
        <translation>Aquí no hay bandeja del sistema: el menú de Kivrel está en la pequeña ventana llamada Kivrel. Si la cierras, vuelve a ejecutar kivrel para abrirla.</translation>
    </message>
    <message>
        <source>录屏 / GIF</source>
        <translation>Grabación / GIF</translation>
    </message>
    <message>
        <source>录制屏幕任意区域，一键导出</source>
        <translation>Graba cualquier zona de la pantalla y expórtala con un clic</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Edición de imágenes</translation>
    </message>
    <message>
        <source>智能擦除 · 丰富背景 · 图片拼接</source>
        <translation>Retoque · Fondos · Unir imágenes</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Edición de vídeo</translation>
    </message>
    <message>
        <source>背景 · 光标 · 摄像头 · 按键显示 · 自定义缩放</source>
        <translation>Fondo · Cursor · Cámara · Teclas pulsadas · Zoom personalizado</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>依次应用 system / zh / en，打印 app 与 Qt 自带翻译的结果后退出（诊断用）。</source>
        <translation>Aplica por turnos system / zh / en, muestra el resultado de las traducciones de la aplicación y de Qt y sale (para diagnóstico).</translation>
    </message>
    <message>
        <source>启动后直接打开设置窗口。</source>
        <translation>Abrir la ventana de ajustes tras el inicio.</translation>
    </message>
    <message>
        <source>启动后直接打开截图历史页。</source>
        <translation>Abrir el historial de capturas tras el inicio.</translation>
    </message>
    <message>
        <source>启动后立即发起一次截图。</source>
        <translation>Hacer una captura de pantalla justo tras el inicio.</translation>
    </message>
    <message>
        <source>用指定语言（system / zh / en）跑这次会话，**不写回设置**（自检、界面目视检查用）。</source>
        <translation>Ejecutar esta sesión en el idioma indicado (system, zh, en, …) sin guardarlo en los ajustes.</translation>
    </message>
    <message>
        <source>Kivrel 截图 / 标注 / 贴图工具</source>
        <translation>Kivrel, herramienta de capturas, anotaciones e imágenes fijadas</translation>
    </message>
    <message>
        <source>要打开的 .kivrel 录制文件。</source>
        <translation>Una grabación .kivrel para abrir.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：没有设置 DISPLAY。</source>
        <translation>Kivrel necesita una sesión de escritorio X11: DISPLAY no está definido.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：连不上显示服务器 %1。</source>
        <translation>Kivrel necesita una sesión de escritorio X11: no se puede conectar con la pantalla %1.</translation>
    </message>
    <message>
        <source>在终端和日志里也显示调试信息（含耗时）。</source>
        <translation>Mostrar también los mensajes de depuración (con tiempos) en la terminal y en el registro.</translation>
    </message>
    <message>
        <source>Kivrel %1 启动（日志：%2）</source>
        <translation>Kivrel %1 iniciado (registro: %2)</translation>
    </message>
    <message>
        <source>已有一个 Kivrel 在运行：已转交启动请求，本进程退出</source>
        <translation>Kivrel ya está en ejecución: se le ha pasado la solicitud y este proceso termina</translation>
    </message>
</context>
</TS>
